// The page's half of the browser front end: the desktop on which the program's windows stand. The program
// creates, moves and changes elements through Module.desk; the desk builds their nodes and sends the
// player's clicks and keys back. Nothing here decides anything about the game.
'use strict';

const Kind = { Window: 1, Panel: 2, GroupBox: 3, Bevel: 4, Label: 5, Memo: 6, Image: 7, SpeedButton: 8,
               BitBtn: 9, Radio: 10, MenuItem: 11 };
const Ev = { Click: 1, Close: 2, Moved: 3, Checked: 4, Key: 5 };
const BoxKind = { Plain: 0, Information: 1, Warning: 2, Confirmation: 3, Error: 4 };
// Frame widths by border style (none, single, sizeable, dialog), as the program's window metrics count them.
const kFrame = [0, 3, 4, 3];
const kCaption = 19;

function el(tag, cls, parent) {
  const n = document.createElement(tag);
  if (cls) n.className = cls;
  if (parent) parent.appendChild(n);
  return n;
}

// A caption with "&" access keys: the letter after "&" is underlined, "&&" is a plain "&".
function setAccelText(node, caption) {
  node.textContent = '';
  let key = '';
  for (let i = 0; i < caption.length; ++i) {
    const c = caption[i];
    if (c === '&' && i + 1 < caption.length) {
      const next = caption[++i];
      if (next === '&') { node.append('&'); continue; }
      const u = el('u', null, node);
      u.textContent = next;
      if (!key) key = next.toUpperCase();
      continue;
    }
    node.append(c);
  }
  return key;
}

// The classic key code of a key event: digits and letters as themselves, the keypad's digits apart.
function keyCode(ev) {
  const c = ev.code;
  if (/^Digit[0-9]$/.test(c)) return 0x30 + Number(c[5]);
  if (/^Numpad[0-9]$/.test(c)) return 0x60 + Number(c[6]);
  if (/^Key[A-Z]$/.test(c)) return c.charCodeAt(3);
  return { Backspace: 0x08, Tab: 0x09, Enter: 0x0d, NumpadEnter: 0x0d, Escape: 0x1b, Space: 0x20, ArrowLeft: 0x25,
           ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Delete: 0x2e }[c] || 0;
}

class Desk {
  constructor(root, notice) {
    this.root = root;
    this.notice = notice;
    this.module = null;
    this.els = new Map();
    // A handler of the program is running or waiting in a modal loop: no other input reaches the program.
    this.busy = true;
    this.ended = false;
    this.terminating = false;
    this.modal = [];
    this.z = 10;
    this.boxes = new Map();
    this.nextBox = 1;
    this.paintScheduled = false;
    this.openMenu = null;
    this.mainWindow = 0;
    this.testSeed = window.hcTestSeed;
    this.overlay = el('div', 'hc-overlay', root);
    // What the program announces, for a screen reader to speak; nothing shows on screen.
    this.live = el('div', 'hc-live', document.body);
    this.live.setAttribute('aria-live', 'polite');
    this.overlay.hidden = true;
    this.measureContext = document.createElement('canvas').getContext('2d');
    document.addEventListener('keydown', (e) => this.onKey(e), true);
    document.addEventListener('pointerdown', (e) => this.onPointerDown(e), true);
  }

  // ---- Elements ----------------------------------------------------------------------------------------

  create(id, kind) {
    const e = { id, kind, x: 0, y: 0, w: 0, h: 0, visible: true, parent: 0, text: '', props: {} };
    switch (kind) {
      case Kind.Window: {
        e.node = el('div', 'hc-window', this.root);
        e.node.hidden = true;
        e.node.tabIndex = -1;
        e.node.setAttribute('role', 'dialog');
        e.titlebar = el('div', 'hc-titlebar', e.node);
        e.title = el('span', 'hc-title', e.titlebar);
        e.closeBox = el('button', 'hc-close', e.titlebar);
        e.closeBox.tabIndex = -1;
        e.closeBox.setAttribute('aria-label', '閉じる');
        e.closeBox.addEventListener('click', () => this.closeWindow(e));
        e.menubar = el('div', 'hc-menubar', e.node);
        e.menubar.setAttribute('role', 'menubar');
        e.menubar.hidden = true;
        e.content = el('div', 'hc-client', e.node);
        e.canvas = el('canvas', 'hc-surface', e.content);
        e.canvas.width = 0;
        e.canvas.height = 0;
        e.content.addEventListener('click', (ev) => {
          if (ev.target === e.content || ev.target === e.canvas) this.send(id, Ev.Click);
        });
        this.dragByTitle(e);
        break;
      }
      case Kind.Panel:
        e.node = el('div', 'hc-panel');
        e.outer = el('div', 'hc-bevel', e.node);
        e.inner = el('div', 'hc-bevel', e.node);
        e.caption = el('span', 'hc-panel-caption', e.node);
        e.content = e.node;
        break;
      case Kind.GroupBox:
        e.node = el('div', 'hc-group');
        el('div', 'hc-group-frame', e.node);
        e.caption = el('span', 'hc-group-title', e.node);
        e.content = e.node;
        break;
      case Kind.Bevel:
        e.node = el('div', 'hc-bevelctl lowered box');
        break;
      case Kind.Label:
        e.node = el('div', 'hc-label');
        break;
      case Kind.Memo:
        e.node = el('div', 'hc-memo');
        e.node.tabIndex = 0;
        e.node.setAttribute('role', 'textbox');
        e.node.setAttribute('aria-multiline', 'true');
        e.node.setAttribute('aria-readonly', 'true');
        break;
      case Kind.Image:
        e.node = el('div', 'hc-image');
        e.node.setAttribute('role', 'img');
        e.canvas = el('canvas', null, e.node);
        e.canvas.width = 0;
        e.canvas.height = 0;
        e.node.addEventListener('click', () => this.send(id, Ev.Click));
        break;
      case Kind.SpeedButton:
      case Kind.BitBtn:
        e.node = el('button', kind === Kind.BitBtn ? 'hc-button hc-bitbtn' : 'hc-button hc-speed');
        e.node.type = 'button';
        if (kind === Kind.SpeedButton) e.node.tabIndex = -1;
        e.glyphs = el('span', 'hc-glyphs', e.node);
        e.glyphs.hidden = true;
        e.glyph = [el('canvas', 'hc-glyph', e.glyphs), el('canvas', 'hc-glyph-disabled', e.glyphs)];
        for (const c of e.glyph) { c.width = 16; c.height = 16; }
        e.caption = el('span', 'hc-button-text', e.node);
        e.node.addEventListener('click', () => this.send(id, Ev.Click));
        // A speed button never takes the focus, also not from a click.
        if (kind === Kind.SpeedButton) e.node.addEventListener('mousedown', (ev) => ev.preventDefault());
        break;
      case Kind.Radio:
        e.node = el('label', 'hc-radio');
        e.input = el('input', null, e.node);
        e.input.type = 'radio';
        e.caption = el('span', 'hc-radio-text', e.node);
        e.input.addEventListener('change', () => {
          if (e.input.checked) this.send(id, Ev.Checked);
          // The program decides; until it does, the buttons show what it last said.
          this.syncRadios(e);
        });
        break;
      case Kind.MenuItem:
        break;
    }
    this.els.set(id, e);
  }

  destroy(id) {
    const e = this.els.get(id);
    if (!e) return;
    if (e.node) e.node.remove();
    if (e.menu) e.menu.remove();
    if (this.openMenu === e) this.openMenu = null;
    this.modal = this.modal.filter((m) => m !== e);
    this.updateOverlay();
    this.els.delete(id);
  }

  parent(id, parentId) {
    const e = this.els.get(id);
    const p = this.els.get(parentId);
    if (!e) return;
    e.parent = parentId;
    if (e.kind === Kind.MenuItem) { this.placeMenuItem(e, p); return; }
    if (!p) { if (e.node) e.node.remove(); return; }
    p.content.appendChild(e.node);
    if (e.kind === Kind.Radio) e.input.name = 'hc-radio-' + parentId;
  }

  geometry(id, x, y, w, h) {
    const e = this.els.get(id);
    if (!e) return;
    Object.assign(e, { x, y, w, h });
    if (e.kind === Kind.Window) { this.layoutWindow(e); return; }
    if (!e.node) return;
    const s = e.node.style;
    s.left = x + 'px';
    s.top = y + 'px';
    s.width = w + 'px';
    s.height = h + 'px';
  }

  visible(id, visible) {
    const e = this.els.get(id);
    if (!e) return;
    e.visible = visible;
    if (e.node) e.node.hidden = !visible;
    if (e.kind !== Kind.Window) return;
    if (visible) {
      if (!this.ended) this.notice.hidden = true;
      this.raise(e);
      this.focusFirst(e);
    } else {
      this.modal = this.modal.filter((m) => m !== e);
      this.updateOverlay();
      if (e.node.contains(document.activeElement)) this.focusTopWindow();
    }
  }

  enabled(id, enabled) {
    const e = this.els.get(id);
    if (!e || !e.node) return;
    e.enabled = enabled;
    if ('disabled' in e.node) e.node.disabled = !enabled;
    if (e.input) e.input.disabled = !enabled;
    e.node.classList.toggle('hc-disabled', !enabled);
    if (e.kind === Kind.Memo) e.node.tabIndex = enabled ? 0 : -1;
    if (e.kind === Kind.MenuItem && e.row) e.row.classList.toggle('hc-disabled', !enabled);
  }

  text(id, text) {
    const e = this.els.get(id);
    if (!e) return;
    e.text = text;
    switch (e.kind) {
      case Kind.Window:
        e.title.textContent = text;
        e.node.setAttribute('aria-label', text);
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
      case Kind.MenuItem:
        this.renderMenuItem(e);
        break;
    }
  }

  set(id, name, value) {
    const e = this.els.get(id);
    if (!e) return;
    e.props[name] = value;
    const s = e.node ? e.node.style : null;
    switch (name) {
      case 'font': if (s) s.font = value; break;
      case 'color': if (s) s.color = value; break;
      case 'decoration': if (s) s.textDecoration = value; break;
      case 'background':
        if (e.kind === Kind.Window) e.content.style.background = value;
        else if (s) s.background = value;
        break;
      case 'outer': case 'inner': case 'bevelWidth': this.layoutPanel(e); break;
      case 'bevel': e.node.className = 'hc-bevelctl ' + value; break;
      case 'menu': case 'border': this.layoutWindow(e); break;
      case 'closeBox': e.closeBox.hidden = !value; break;
      case 'main': this.mainWindow = id; break;
      case 'tabs': e.tabs = value ? value.split(',').map(Number) : []; break;
      case 'raise': this.raise(e); break;
      case 'modal':
        if (value) { this.modal.push(e); } else { this.modal = this.modal.filter((m) => m !== e); }
        this.updateOverlay();
        break;
      case 'checked': if (e.input) e.input.checked = !!value; break;
      case 'shortcut': this.renderMenuItem(e); break;
      case 'accessibleName': {
        const target = e.input || e.node;
        if (target) value ? target.setAttribute('aria-label', value) : target.removeAttribute('aria-label');
        break;
      }
      case 'accessibleDescription': {
        const target = e.input || e.node;
        if (target) value ? target.setAttribute('aria-description', value) : target.removeAttribute('aria-description');
        break;
      }
    }
  }

  layoutWindow(e) {
    const border = e.props.border ?? 2;
    const frame = kFrame[border];
    const caption = border === 0 ? 0 : kCaption;
    const menu = e.props.menu || 0;
    const s = e.node.style;
    s.left = e.x + 'px';
    s.top = e.y + 'px';
    s.width = e.w + 2 * frame + 'px';
    s.height = e.h + caption + menu + 2 * frame + 'px';
    s.padding = Math.max(frame - 1, 0) + 'px';
    e.node.classList.toggle('hc-borderless', border === 0);
    e.titlebar.hidden = caption === 0;
    e.menubar.hidden = menu === 0;
    e.content.style.width = e.w + 'px';
    e.content.style.height = e.h + 'px';
  }

  layoutPanel(e) {
    const width = e.props.bevelWidth || 1;
    const cut = (node, value, inset) => {
      node.hidden = !value;
      node.className = 'hc-bevel ' + (value === 2 ? 'raised' : 'lowered');
      node.style.inset = inset + 'px';
      node.style.borderWidth = width + 'px';
    };
    const outer = e.props.outer ?? 2;
    cut(e.outer, outer, 0);
    cut(e.inner, e.props.inner || 0, outer ? width : 0);
  }

  raise(e) {
    if (!e || !e.node) return;
    e.node.style.zIndex = ++this.z;
    this.updateOverlay();
    this.markActive();
  }

  // The window in front has the active caption colours, the others the inactive ones.
  markActive() {
    const windows = [...this.root.querySelectorAll('.hc-window')].filter((n) => !n.hidden);
    const front = windows.reduce((a, n) => (!a || +n.style.zIndex > +a.style.zIndex ? n : a), null);
    for (const n of windows) n.classList.toggle('hc-inactive', n !== front);
  }

  // ---- Surfaces and glyphs -----------------------------------------------------------------------------

  // Copies the rectangle (x, y, w, h) of a surface of width x height device pixels onto the element's
  // canvas, which shows scale device pixels to a CSS pixel.
  blit(id, bits, width, height, x, y, w, h, scale) {
    const e = this.els.get(id);
    if (!e || !e.canvas) return;
    const c = e.canvas;
    if (c.width !== width || c.height !== height) {
      c.width = width;
      c.height = height;
      c.style.width = width / scale + 'px';
      c.style.height = height / scale + 'px';
      x = 0; y = 0; w = width; h = height;
    }
    const image = new ImageData(w, h);
    const out = new Uint32Array(image.data.buffer);
    const heap = this.module.HEAPU32;
    // The program's pixels are 0xFFRRGGBB words; the canvas takes R, G, B, A bytes.
    for (let row = 0; row < h; ++row) {
      let from = (bits >> 2) + (y + row) * width + x;
      let to = row * w;
      for (let col = 0; col < w; ++col) {
        const p = heap[from++];
        out[to++] = (p & 0xff00ff00) | ((p & 0xff) << 16) | ((p >>> 16) & 0xff);
      }
    }
    c.getContext('2d').putImageData(image, x, y);
  }

  schedulePaint() {
    if (this.paintScheduled) return;
    this.paintScheduled = true;
    requestAnimationFrame(() => {
      this.paintScheduled = false;
      if (!this.ended) this.module._hc_paint();
    });
  }

  // A glyph image of side x side device pixels, shown 16 CSS pixels square.
  glyph(id, index, rgba, side) {
    const e = this.els.get(id);
    if (!e || !e.glyph) return;
    const bytes = this.module.HEAPU8.slice(rgba, rgba + side * side * 4);
    const canvas = e.glyph[index];
    canvas.width = side;
    canvas.height = side;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), side, side), 0, 0);
    e.glyphs.hidden = false;
    // A glyph with a second image shows it while the button is disabled.
    if (index === 1) e.node.classList.add('hc-has-disabled-glyph');
  }

  measure(font, text) {
    const c = this.measureContext;
    c.font = font;
    const m = c.measureText(text);
    return [Math.round(m.width), Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)];
  }

  // ---- Menus -------------------------------------------------------------------------------------------

  placeMenuItem(e, p) {
    if (e.title) e.title.remove();
    if (e.row) e.row.remove();
    e.title = e.row = null;
    if (!p) return;
    if (p.kind === Kind.Window) {
      e.title = el('div', 'hc-menutitle', p.menubar);
      e.title.setAttribute('role', 'menuitem');
      e.title.addEventListener('pointerdown', (ev) => {
        ev.preventDefault();
        if (this.busy) return;
        this.openMenu === e ? this.closeMenu() : this.showMenu(e);
      });
      e.title.addEventListener('pointerenter', () => { if (this.openMenu && this.openMenu !== e) this.showMenu(e); });
    } else if (p.kind === Kind.MenuItem) {
      if (!p.menu) {
        p.menu = el('div', 'hc-menu', this.root);
        p.menu.setAttribute('role', 'menu');
        p.menu.hidden = true;
      }
      e.row = el('div', 'hc-menuitem', p.menu);
      e.row.addEventListener('click', () => this.chooseMenuItem(e));
      e.row.addEventListener('pointerenter', () => this.highlight(p, e));
    }
    this.renderMenuItem(e);
  }

  renderMenuItem(e) {
    if (e.title) e.accel = setAccelText(e.title, e.text);
    if (!e.row) return;
    e.row.textContent = '';
    e.row.classList.toggle('hc-separator', e.text === '-');
    if (e.text === '-') { e.row.setAttribute('role', 'separator'); return; }
    e.row.setAttribute('role', 'menuitem');
    e.accel = setAccelText(el('span', 'hc-menuitem-text', e.row), e.text);
    el('span', 'hc-menuitem-key', e.row).textContent = e.props.shortcut || '';
  }

  menuItems(top) {
    return top.menu ? [...this.els.values()].filter((i) => i.kind === Kind.MenuItem && i.parent === top.id && i.row) : [];
  }

  showMenu(top) {
    this.closeMenu();
    if (!top.menu) return;
    const r = top.title.getBoundingClientRect();
    const d = this.root.getBoundingClientRect();
    top.menu.style.left = r.left - d.left + this.root.scrollLeft + 'px';
    top.menu.style.top = r.bottom - d.top + this.root.scrollTop + 'px';
    top.menu.style.zIndex = ++this.z + 1000;
    top.menu.hidden = false;
    top.title.classList.add('hc-open');
    this.openMenu = top;
    this.highlight(top, null);
  }

  closeMenu() {
    if (!this.openMenu) return;
    this.openMenu.menu.hidden = true;
    this.openMenu.title.classList.remove('hc-open');
    this.openMenu = null;
  }

  highlight(top, item) {
    top.current = item;
    for (const i of this.menuItems(top)) i.row.classList.toggle('hc-current', i === item);
  }

  chooseMenuItem(item) {
    if (item.text === '-') return;
    this.closeMenu();
    this.send(item.id, Ev.Click);
  }

  // The main window's menu takes the keys no other window uses, as long as no modal window is open.
  menuKey(ev) {
    const main = this.els.get(this.mainWindow);
    if (!main || !main.visible || this.modal.length || this.busy) return false;
    const tops = [...this.els.values()].filter((i) => i.kind === Kind.MenuItem && i.parent === main.id && i.title);
    if (ev.ctrlKey && !ev.altKey && ev.key.length === 1) {
      const wanted = 'Ctrl+' + ev.key.toUpperCase();
      for (const top of tops)
        for (const item of this.menuItems(top))
          if (item.props.shortcut === wanted && item.enabled !== false) { this.chooseMenuItem(item); return true; }
    }
    if (ev.altKey && !ev.ctrlKey && ev.key.length === 1) {
      const top = tops.find((t) => t.accel === ev.key.toUpperCase());
      if (top) { this.showMenu(top); return true; }
    }
    if (ev.key === 'F10' && tops.length) { this.showMenu(tops[0]); return true; }
    return false;
  }

  // Keys inside an open menu: arrows move, Enter chooses, Escape closes, a letter chooses its item.
  openMenuKey(ev) {
    const top = this.openMenu;
    const items = this.menuItems(top).filter((i) => i.text !== '-');
    const at = items.indexOf(top.current);
    const main = this.els.get(this.mainWindow);
    const tops = main ? [...this.els.values()].filter((i) => i.kind === Kind.MenuItem && i.parent === main.id && i.title) : [];
    const t = tops.indexOf(top);
    switch (ev.key) {
      case 'Escape': this.closeMenu(); return;
      case 'ArrowDown': this.highlight(top, items[(at + 1) % items.length]); return;
      case 'ArrowUp': this.highlight(top, items[(at - 1 + items.length) % items.length]); return;
      case 'ArrowRight': this.showMenu(tops[(t + 1) % tops.length]); return;
      case 'ArrowLeft': this.showMenu(tops[(t - 1 + tops.length) % tops.length]); return;
      case 'Enter': case ' ': if (top.current) this.chooseMenuItem(top.current); return;
    }
    if (ev.key.length === 1) {
      const item = items.find((i) => i.accel === ev.key.toUpperCase());
      if (item) this.chooseMenuItem(item);
    }
  }

  // ---- Input -------------------------------------------------------------------------------------------

  // Sends an event to the program. Its handler may wait in a modal loop, so it runs as an asynchronous
  // call; until it returns, nothing else is sent.
  send(id, event, a = 0, b = 0) {
    if (this.ended || this.busy) return;
    this.busy = true;
    let result;
    try {
      result = this.module.ccall('hc_dispatch', null, ['number', 'number', 'number', 'number'], [id, event, a, b],
                                 { async: true });
    } catch (e) {
      this.fail(e);
      return;
    }
    Promise.resolve(result).then(() => this.idle(), (e) => this.fail(e));
  }

  // Events whose handlers never wait: they may reach the program while a handler waits in a modal loop.
  sendNow(id, event, a = 0, b = 0) {
    if (!this.ended) this.module._hc_dispatch(id, event, a, b);
  }

  idle() {
    this.busy = false;
    if (this.terminating) this.shutdown();
  }

  closeWindow(e) {
    // While a modal window is open only it may be closed; it is closed from inside its modal loop.
    if (this.modal.length) {
      if (this.modal[this.modal.length - 1] === e && !e.isBox) this.sendNow(e.id, Ev.Close);
      return;
    }
    this.send(e.id, Ev.Close);
  }

  syncRadios(e) {
    for (const r of this.els.values())
      if (r.kind === Kind.Radio && r.parent === e.parent) r.input.checked = !!r.props.checked;
  }

  dragByTitle(e) {
    e.titlebar.addEventListener('pointerdown', (ev) => {
      if (ev.button !== 0 || ev.target === e.closeBox) return;
      ev.preventDefault();
      const startX = ev.clientX, startY = ev.clientY, x0 = e.x, y0 = e.y;
      e.titlebar.setPointerCapture(ev.pointerId);
      const move = (m) => {
        e.x = x0 + m.clientX - startX;
        e.y = y0 + m.clientY - startY;
        e.node.style.left = e.x + 'px';
        e.node.style.top = e.y + 'px';
      };
      const up = () => {
        e.titlebar.removeEventListener('pointermove', move);
        e.titlebar.removeEventListener('pointerup', up);
        e.titlebar.removeEventListener('pointercancel', up);
        this.sendNow(e.id, Ev.Moved, e.x, e.y);
      };
      e.titlebar.addEventListener('pointermove', move);
      e.titlebar.addEventListener('pointerup', up);
      e.titlebar.addEventListener('pointercancel', up);
    });
  }

  onPointerDown(ev) {
    if (this.openMenu && !this.openMenu.menu.contains(ev.target) && !this.openMenu.title.contains(ev.target))
      this.closeMenu();
    const win = ev.target.closest && ev.target.closest('.hc-window');
    if (!win || this.modal.length) return;
    for (const e of this.els.values()) if (e.node === win) this.raise(e);
  }

  windowOf(node) {
    const win = node && node.closest && node.closest('.hc-window');
    for (const e of this.els.values()) if (e.kind === Kind.Window && e.node === win) return e;
    return null;
  }

  onKey(ev) {
    if (this.ended) return;
    const box = this.modal[this.modal.length - 1];
    if (box && box.isBox) {
      if (ev.key === 'Escape') { ev.preventDefault(); this.answer(box, 0); }
      if (ev.key === 'Tab') { ev.preventDefault(); this.cycle(box.buttons, ev.shiftKey); }
      if (ev.key.length === 1 && !ev.ctrlKey) {
        const i = box.keys.indexOf(ev.key.toUpperCase());
        if (i >= 0) { ev.preventDefault(); this.answer(box, i); }
      }
      return;
    }
    if (this.openMenu) { ev.preventDefault(); this.openMenuKey(ev); return; }
    if (this.menuKey(ev)) { ev.preventDefault(); return; }
    if (this.windowKey(ev)) { ev.preventDefault(); ev.stopPropagation(); return; }
    if (ev.key === 'Tab') {
      const win = this.windowOf(document.activeElement) || this.topWindow();
      if (win && win.tabs) {
        ev.preventDefault();
        this.cycle(win.tabs.map((id) => this.focusTarget(this.els.get(id))).filter((n) => n && this.focusable(n)),
                   ev.shiftKey);
      }
    }
  }

  // A key goes to the window it is pressed in (the top window when the focus is on none), which may look at
  // it before its focused control; the control does not get a key the window has used up.
  windowKey(ev) {
    if (this.busy || this.modal.length) return false;
    const code = keyCode(ev);
    const win = this.windowOf(document.activeElement) || this.topWindow();
    if (!code || !win) return false;
    this.keyResult = undefined;
    this.send(win.id, Ev.Key, code, (ev.shiftKey ? 1 : 0) | (ev.ctrlKey ? 2 : 0) | (ev.altKey ? 4 : 0));
    return this.keyResult === 0;
  }

  announce(text) {
    // A new node each time, so that the same words are spoken again.
    this.live.textContent = '';
    el('div', null, this.live).textContent = text;
  }

  focusTarget(e) { return e && (e.input || e.node); }

  focusable(n) { return !n.disabled && !n.classList.contains('hc-disabled') && n.offsetParent !== null; }

  cycle(nodes, backwards) {
    if (!nodes.length) return;
    const at = nodes.indexOf(document.activeElement);
    const next = at < 0 ? 0 : (at + (backwards ? nodes.length - 1 : 1)) % nodes.length;
    nodes[next].focus();
  }

  focusFirst(e) {
    const first = (e.tabs || []).map((id) => this.focusTarget(this.els.get(id))).find((n) => n && this.focusable(n));
    (first || e.node).focus({ preventScroll: true });
  }

  topWindow() {
    let top = null;
    for (const e of this.els.values())
      if (e.kind === Kind.Window && e.visible && (!top || +e.node.style.zIndex > +top.node.style.zIndex)) top = e;
    return top;
  }

  focusTopWindow() {
    const top = this.topWindow();
    if (top) this.focusFirst(top);
  }

  updateOverlay() {
    const top = this.modal[this.modal.length - 1];
    this.overlay.hidden = !top;
    if (top) {
      top.node.style.zIndex = ++this.z + 1;
      this.overlay.style.zIndex = this.z;
    }
    this.markActive();
  }

  // ---- Message boxes -----------------------------------------------------------------------------------

  box(kind, caption, text, buttons) {
    const id = this.nextBox++;
    const b = { id, isBox: true, answer: -1, keys: [] };
    b.node = el('div', 'hc-window hc-box', this.root);
    b.node.setAttribute('role', 'alertdialog');
    b.node.setAttribute('aria-label', caption);
    const bar = el('div', 'hc-titlebar', b.node);
    el('span', 'hc-title', bar).textContent = caption;
    const close = el('button', 'hc-close', bar);
    close.tabIndex = -1;
    close.setAttribute('aria-label', '閉じる');
    close.addEventListener('click', () => this.answer(b, 0));
    const body = el('div', 'hc-box-body', b.node);
    const icon = { [BoxKind.Information]: 'information', [BoxKind.Warning]: 'warning',
                   [BoxKind.Confirmation]: 'question', [BoxKind.Error]: 'error' }[kind];
    if (icon) el('div', 'hc-box-icon ' + icon, body);
    const message = el('div', 'hc-box-text', body);
    message.textContent = text;
    message.id = 'hc-box-text-' + id;
    b.node.setAttribute('aria-describedby', message.id);
    const row = el('div', 'hc-box-buttons', b.node);
    b.buttons = buttons.map((label, i) => {
      const button = el('button', 'hc-button hc-box-button', row);
      button.type = 'button';
      b.keys.push(setAccelText(button, label));
      button.addEventListener('click', () => this.answer(b, i));
      return button;
    });
    // At least as wide as the caption and the caption bar's buttons need, and one line of text up to three
    // quarters of the desktop's width, as the desktop program's boxes.
    const d = this.desktopSize();
    b.node.style.maxWidth = Math.floor(d[0] * 3 / 4) + 'px';
    b.node.style.minWidth = this.measure('bold 12px HCGothic', caption)[0] + 7 * kCaption + 'px';
    const w = b.node.offsetWidth, h = b.node.offsetHeight;
    b.node.style.left = Math.floor((d[0] - w) / 2) + 'px';
    b.node.style.top = Math.floor((d[1] - h) / 2) + 'px';
    this.boxes.set(id, b);
    this.modal.push(b);
    this.updateOverlay();
    this.closeMenu();
    b.buttons[0].focus({ preventScroll: true });
    this.notice.hidden = true;
    return id;
  }

  answer(b, i) {
    if (b.answer >= 0) return;
    b.answer = i;
    b.node.remove();
    this.modal = this.modal.filter((m) => m !== b);
    this.updateOverlay();
    this.focusTopWindow();
  }

  boxAnswer(id) {
    const b = this.boxes.get(id);
    if (!b) return 0;
    if (b.answer < 0) return -1;
    this.boxes.delete(id);
    return b.answer;
  }

  // ---- Services ----------------------------------------------------------------------------------------

  // Waits the given time; 0 waits for the next frame the page draws (or a short while, when it draws none).
  wait(ms) {
    return new Promise((resolve) => {
      if (ms > 0) { setTimeout(resolve, ms); return; }
      let done = false;
      const finish = () => { if (!done) { done = true; setTimeout(resolve, 0); } };
      requestAnimationFrame(finish);
      setTimeout(finish, 50);
    });
  }

  later() { setTimeout(() => { if (!this.ended) this.module._hc_run_later(); }, 0); }

  startTimer(timer, interval) {
    return setInterval(() => {
      if (this.ended) return;
      // A benchmark that gives the page an array reads how long each tick took.
      const times = window.hcTickTimes;
      const start = times ? performance.now() : 0;
      this.module._hc_timer(timer);
      if (times) times.push(performance.now() - start);
    }, interval);
  }

  stopTimer(handle) { if (handle) clearInterval(handle); }

  desktopSize() {
    return [Math.max(this.root.clientWidth, 720), Math.max(this.root.clientHeight, 540)];
  }

  screenSize() { return this.desktopSize(); }

  // The help file opens in a page of the site, one window for it, brought forward by a second command.
  openHelp(file) {
    const name = file.split(/[\\/]/).pop();
    const page = window.open('help.html?file=' + encodeURIComponent(name), 'huecracker-help');
    if (page) page.focus();
    this.helpWindow = page;
    return !!page;
  }

  // The help page goes when the game ends.
  closeHelp() {
    if (this.helpWindow && !this.helpWindow.closed) this.helpWindow.close();
    this.helpWindow = null;
  }

  started() {
    this.busy = false;
    this.notice.hidden = true;
    performance.mark('hc-main-window');
    requestAnimationFrame(() => performance.mark('hc-main-window-drawn'));
  }

  terminate() { this.terminating = true; }

  shutdown() {
    this.terminating = false;
    this.module._hc_shutdown();
    this.ended = true;
    this.root.textContent = '';
    this.notice.textContent = '';
    el('p', null, this.notice).textContent = 'ＨｕｅＣｒａｃｋｅｒ は終了しました。';
    const again = el('button', 'hc-button hc-again', this.notice);
    again.type = 'button';
    again.textContent = 'もう一度始める';
    again.addEventListener('click', () => location.reload());
    this.notice.hidden = false;
    again.focus();
  }

  fail(reason) {
    this.ended = true;
    this.notice.textContent = 'ゲームを続けられなくなりました（理由: ' + String(reason && reason.message || reason) + '）。';
    this.notice.hidden = false;
  }
}

window.Desk = Desk;
