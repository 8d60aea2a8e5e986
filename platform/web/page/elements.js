// The element views: the nodes the page builds for each kind of element, and how each setting shows on them.
// Nothing here decides anything about the game; the program sends every setting.
import { Border, Frame, Kind, Metric, Prop } from './protocol.js';

export function el(tag, cls, parent) {
  const n = document.createElement(tag);
  if (cls) n.className = cls;
  if (parent) parent.appendChild(n);
  return n;
}

// A caption with "&" access keys: the letter after "&" is underlined, "&&" is a plain "&". Returns the key.
export function setAccelText(node, caption) {
  node.textContent = '';
  let key = '';
  for (let i = 0; i < caption.length; ++i) {
    const c = caption[i];
    if (c === '&' && i + 1 < caption.length) {
      const next = caption[++i];
      if (next === '&') { node.append('&'); continue; }
      el('u', null, node).textContent = next;
      if (!key) key = next.toUpperCase();
      continue;
    }
    node.append(c);
  }
  return key;
}

// The node that takes the focus for an element.
export const focusTarget = (e) => e && (e.input || e.node);

// What each kind builds. `events` reports the player's doing: events.click(e), events.check(e).
const builders = {
  [Kind.Window]: (e) => {
    e.node = el('div', 'hc-window');
    e.node.hidden = true;
    e.node.tabIndex = -1;
    e.node.setAttribute('role', 'dialog');
    e.titlebar = el('div', 'hc-titlebar', e.node);
    e.title = el('span', 'hc-title', e.titlebar);
    e.closeBox = closeBox(e.titlebar);
    e.menubar = el('div', 'hc-menubar', e.node);
    e.menubar.setAttribute('role', 'menubar');
    e.menubar.hidden = true;
    e.content = el('div', 'hc-client', e.node);
    // The canvases come with the first picture drawn on them (canvasOf).
    e.canvas = null;
    e.menuItems = [];
  },
  [Kind.Panel]: (e) => {
    e.node = el('div', 'hc-panel');
    // The face (its canvas, beneath everything) comes with the first picture of it, as an image's does.
    e.canvas = null;
    e.caption = el('span', 'hc-panel-caption', e.node);
    e.content = e.node;
  },
  [Kind.GroupBox]: (e) => {
    e.node = el('div', 'hc-group');
    el('div', 'hc-group-frame', e.node);
    e.caption = el('span', 'hc-group-title', e.node);
    e.content = e.node;
  },
  [Kind.Bevel]: (e) => {
    e.node = el('div', 'hc-bevelctl');
    e.canvas = null;
  },
  [Kind.Label]: (e) => { e.node = el('div', 'hc-label'); },
  [Kind.Memo]: (e) => {
    e.node = el('div', 'hc-memo');
    e.node.tabIndex = 0;
    e.node.setAttribute('role', 'textbox');
    e.node.setAttribute('aria-multiline', 'true');
    e.node.setAttribute('aria-readonly', 'true');
  },
  [Kind.Image]: (e, events) => {
    e.node = el('div', 'hc-image');
    e.node.setAttribute('role', 'img');
    e.canvas = null;
    e.node.addEventListener('click', () => events.click(e));
  },
  [Kind.SpeedButton]: (e, events) => {
    button(e, events, 'hc-button hc-speed');
    e.node.tabIndex = -1;
    // A speed button never takes the focus, also not from a click.
    e.node.addEventListener('mousedown', (ev) => ev.preventDefault());
  },
  [Kind.BitBtn]: (e, events) => button(e, events, 'hc-button hc-bitbtn'),
  [Kind.Radio]: (e, events) => {
    e.node = el('label', 'hc-radio');
    e.input = el('input', null, e.node);
    e.input.type = 'radio';
    e.caption = el('span', 'hc-radio-text', e.node);
    e.input.addEventListener('change', () => { if (e.input.checked) events.check(e); });
  },
  [Kind.MenuItem]: (e) => { e.items = []; },
};

// A caption bar's close box; a click leaves the focus where it was.
export function closeBox(titlebar) {
  const box = el('button', 'hc-close', titlebar);
  box.type = 'button';
  box.setAttribute('aria-label', '閉じる');
  box.addEventListener('mousedown', (ev) => ev.preventDefault());
  return box;
}

function button(e, events, cls) {
  e.node = el('button', cls);
  e.node.type = 'button';
  e.glyphs = el('span', 'hc-glyphs', e.node);
  e.glyphs.hidden = true;
  e.glyph = null;
  e.caption = el('span', 'hc-button-text', e.node);
  e.node.addEventListener('click', () => events.click(e));
}

export function build(id, kind, events) {
  const e = { id, kind, x: 0, y: 0, w: 0, h: 0, visible: true, enabled: true, parent: null,
              children: [], text: '', props: new Map() };
  builders[kind](e, events);
  return e;
}

// Shows a setting on the element's nodes; settings of windows and menu items that need the window manager
// or the menus are theirs (see desk.js).
export function show(e, prop, value) {
  const s = e.node ? e.node.style : null;
  switch (prop) {
    case Prop.Enabled:
      e.enabled = !!value;
      if (!e.node) break;
      if ('disabled' in e.node) e.node.disabled = !value;
      if (e.input) e.input.disabled = !value;
      e.node.classList.toggle('hc-disabled', !value);
      // A greyed text box is inactive to assistive technology too, as a disabled button is by itself.
      if (e.kind === Kind.Memo && value) e.node.removeAttribute('aria-disabled');
      if (e.kind === Kind.Memo && !value) e.node.setAttribute('aria-disabled', 'true');
      break;
    case Prop.Text: showText(e, value); break;
    case Prop.Font: if (s) s.font = value; break;
    case Prop.FontColor: if (s) s.color = value; break;
    case Prop.Decoration: if (s) s.textDecoration = value; break;
    case Prop.Background:
      if (e.kind === Kind.Window) e.content.style.background = value;
      else if (s) s.background = value;
      break;
    case Prop.Checked: if (e.input) e.input.checked = !!value; break;
    case Prop.Down: e.node.classList.toggle('hc-down', !!value); break;
    case Prop.AccessibleName: setAria(e, 'aria-label', value); break;
    case Prop.AccessibleDescription: setAria(e, 'aria-description', value); break;
  }
}

// A message box is an alert: a screen reader reads its caption and text as it shows.
export function showAlert(e, alert) {
  e.node.setAttribute('role', alert ? 'alertdialog' : 'dialog');
  e.node.classList.toggle('hc-box', alert);
  if (alert) e.node.setAttribute('aria-modal', 'true');
  else e.node.removeAttribute('aria-modal');
}

function setAria(e, name, value) {
  const target = e.kind === Kind.Window ? e.node : focusTarget(e);
  if (!target) return;
  if (value) target.setAttribute(name, value);
  else if (e.kind === Kind.Window && name === 'aria-label') target.setAttribute(name, e.text);
  else target.removeAttribute(name);
}

function showText(e, text) {
  e.text = text;
  switch (e.kind) {
    case Kind.Window:
      e.title.textContent = text;
      if (!e.props.get(Prop.AccessibleName)) e.node.setAttribute('aria-label', text);
      break;
    case Kind.Panel:
    case Kind.GroupBox:
      e.caption.textContent = text;
      e.caption.hidden = text === '';
      break;
    case Kind.Label:
    case Kind.Memo:
      e.node.textContent = text;
      break;
    case Kind.BitBtn:
    case Kind.Radio:
      setAccelText(e.caption, text);
      break;
  }
}

// A window's frame around the client size it was given: the caption and menu bars, the border.
export function layoutWindow(e) {
  const border = e.props.get(Prop.Border) ?? Border.Sizeable;
  const frame = Frame[Object.keys(Border).find((name) => Border[name] === border)];
  const caption = border === Border.None ? 0 : Metric.Caption;
  const menu = e.props.get(Prop.MenuHeight) || 0;
  const s = e.node.style;
  s.left = e.x + 'px';
  s.top = e.y + 'px';
  s.width = e.w + 2 * frame + 'px';
  s.height = e.h + caption + menu + 2 * frame + 'px';
  s.padding = Math.max(frame - 1, 0) + 'px';
  e.node.classList.toggle('hc-borderless', border === Border.None);
  e.titlebar.hidden = caption === 0;
  e.menubar.hidden = menu === 0;
  e.content.style.width = e.w + 'px';
  e.content.style.height = e.h + 'px';
}

export function place(e) {
  if (e.kind === Kind.Window) { layoutWindow(e); return; }
  if (!e.node) return;
  const s = e.node.style;
  s.left = e.x + 'px';
  s.top = e.y + 'px';
  s.width = e.w + 'px';
  s.height = e.h + 'px';
}

// The canvas of a window or a panel (under its controls), an image or a bevel, made when the first picture is
// drawn: only what is drawn has one.
function canvasOf(e) {
  if (e.canvas !== null) return e.canvas;
  e.canvas = document.createElement('canvas');
  e.canvas.width = 0;
  e.canvas.height = 0;
  if (e.kind === Kind.Window) {
    e.canvas.className = 'hc-surface';
    e.content.prepend(e.canvas);
  } else {
    e.node.prepend(e.canvas);
  }
  return e.canvas;
}

const css = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

// A picture of one colour (rgb 0xRRGGBB) over width x height CSS pixels, with `count` rectangles of one colour
// over it (a panel's edges) at `rects` in the program's memory, five ints each (x, y, width, height in device
// pixels, scale of them to a CSS pixel, and 0xRRGGBB): the background of a canvas that holds no pixels, its
// rectangles layers of it, the first on top; no canvas draws, and no node is made for them.
export function fill(e, rgb, width, height, memory, rects, count, scale) {
  const c = canvasOf(e);
  if (!c) return;
  c.width = 0;
  c.height = 0;
  c.style.width = width + 'px';
  c.style.height = height + 'px';
  const v = new Int32Array(memory, rects, count * 5), layers = [];
  for (let i = 0; i < v.length; i += 5) {
    const colour = css(v[i + 4]);
    layers.push(`linear-gradient(${colour}, ${colour}) ${v[i] / scale}px ${v[i + 1] / scale}px / ` +
                `${v[i + 2] / scale}px ${v[i + 3] / scale}px no-repeat`);
  }
  layers.push(css(rgb));
  c.style.background = layers.join(', ');
}

// Puts w x h pixels, R, G, B, A bytes at `rgba` in the program's memory, at (x, y) of the element's canvas of
// width x height device pixels, which shows scale device pixels to a CSS pixel.
export function blit(e, memory, rgba, width, height, x, y, w, h, scale) {
  const c = canvasOf(e);
  if (!c) return;
  c.style.background = '';
  if (c.width !== width || c.height !== height) {
    c.width = width;
    c.height = height;
    c.style.width = width / scale + 'px';
    c.style.height = height / scale + 'px';
  }
  const image = new ImageData(new Uint8ClampedArray(memory, rgba, w * h * 4), w, h);
  c.getContext('2d').putImageData(image, x, y);
}

// A glyph image of side x side device pixels (R, G, B, A bytes at `rgba`), shown 16 CSS pixels square.
export function glyph(e, memory, rgba, index, side) {
  if (!e.glyphs) return;
  e.glyph = e.glyph || [el('canvas', 'hc-glyph', e.glyphs), el('canvas', 'hc-glyph-disabled', e.glyphs)];
  const image = new ImageData(new Uint8ClampedArray(memory, rgba, side * side * 4).slice(), side, side);
  const canvas = e.glyph[index];
  canvas.width = side;
  canvas.height = side;
  canvas.getContext('2d').putImageData(image, 0, 0);
  e.glyphs.hidden = false;
  // A glyph with a second image shows it while the button is disabled.
  if (index === 1) e.node.classList.add('hc-has-disabled-glyph');
}
