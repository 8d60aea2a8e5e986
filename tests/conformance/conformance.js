// Runs the layer's conformance suite on the page's own desk, the site's modules as the game has them. The
// suite's driver in the program (web_driver.cpp) calls window.conformance.driver: the player's keys and
// clicks as events of the page, and what the page shows read from its nodes. The suite's output and its
// result are kept in window.conformance for the browser test to read.
import { Desk } from '../page-modules/desk.js';
import { Kind, Prop } from '../page-modules/protocol.js';
import createConformance from './conformance_web.js';

const keyNames = { 0x08: 'Backspace', 0x09: 'Tab', 0x0D: 'Enter', 0x1B: 'Escape', 0x20: 'Space', 0x25: 'ArrowLeft',
                   0x26: 'ArrowUp', 0x27: 'ArrowRight', 0x28: 'ArrowDown', 0x2E: 'Delete' };
const desk = new Desk(document.getElementById('desk'), document.getElementById('notice'), { again: () => {} });
const node = (id) => desk.elements.get(id)?.node;
const scale = () => desk.fit.scale || 1;

// A mouse button pressed and let go at a point of the page, on whatever is shown there.
function clickAt(x, y) {
  const target = document.elementFromPoint(x, y);
  if (!target) return;
  const at = { clientX: x, clientY: y, bubbles: true, cancelable: true, button: 0 };
  for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click'])
    target.dispatchEvent(new (type.startsWith('pointer') ? PointerEvent : MouseEvent)(type, at));
}

const driver = {
  // A key pressed (up false) or let go (up true) where the focus is.
  key(code, mods, up) {
    let name = keyNames[code], key = name === 'Space' ? ' ' : name;
    if (code >= 0x30 && code <= 0x39) [name, key] = ['Digit' + (code - 0x30), String(code - 0x30)];
    if (code >= 0x41 && code <= 0x5A) [name, key] = ['Key' + String.fromCharCode(code), String.fromCharCode(code + 32)];
    const init = { code: name, key, shiftKey: !!(mods & 1), ctrlKey: !!(mods & 2), altKey: !!(mods & 4), bubbles: true,
                   cancelable: true };
    (document.activeElement || document.body).dispatchEvent(new KeyboardEvent(up ? 'keyup' : 'keydown', init));
  },
  click(id) {
    const r = node(id).getBoundingClientRect();
    clickAt(r.left + r.width / 2, r.top + r.height / 2);
  },
  clickWindow(id, x, y) {
    const w = desk.elements.get(id);
    const r = w.content.getBoundingClientRect();
    clickAt(r.left + x * scale(), r.top + y * scale());
  },
  focused: () => desk.elementOf(document.activeElement)?.id || 0,
  closeBoxFocused: (id) => (document.activeElement === desk.elements.get(id)?.closeBox ? 1 : 0),
  top: () => desk.windows.top()?.id || 0,
  topModal: () => desk.windows.topModal()?.id || 0,
  shown: (id) => (desk.elements.get(id)?.visible ? 1 : 0),
  box() {
    const w = desk.windows.top();
    return w && w.props.get(Prop.Alert) ? w.id : 0;
  },
  // The element's children of a kind, in the order they stand: top to bottom, then left to right.
  children(id, kind) {
    const e = desk.elements.get(id);
    const rect = (c) => c.node.getBoundingClientRect();
    return (e ? e.children : []).filter((c) => c.kind === kind && c.visible !== false)
      .sort((a, b) => rect(a).top - rect(b).top || rect(a).left - rect(b).left).map((c) => c.id);
  },
  text: (id) => String(desk.elements.get(id)?.props.get(Prop.Text) ?? ''),
  // The element's rectangle in its window's client area, in the program's pixels: left, top, right, bottom.
  rect(id) {
    const e = desk.elements.get(id);
    const w = desk.windowOf(e);
    const r = e.node.getBoundingClientRect(), c = w.content.getBoundingClientRect();
    return [r.left - c.left, r.top - c.top, r.right - c.left, r.bottom - c.top].map((v) => Math.round(v / scale()));
  },
  // The colour the element's canvas shows at device pixel (x, y): its pixels stretched over its CSS box or,
  // holding none, its background (the topmost of its layers of one colour there, else its colour): 0xRRGGBB,
  // or -1 where nothing is.
  pixel(id, x, y, scale) {
    const c = desk.elements.get(id)?.canvas;
    const box = (k) => ['left', 'top', 'width', 'height'].map((side) => parseFloat(k.style[side]) || 0);
    const [left, top, width, height] = c ? box(c) : [];
    const [cssX, cssY] = [x / scale - left, y / scale - top];
    if (!c || cssX < 0 || cssY < 0 || cssX >= width || cssY >= height) return -1;
    const rgb = (text) => {
      const [r, g, b] = text.match(/\d+/g).map(Number);
      return (r << 16) | (g << 8) | b;
    };
    if (!c.width || !c.height) {
      const style = getComputedStyle(c);
      const numbers = (list) => list.split(',').map((layer) => layer.trim().split(/\s+/).map(parseFloat));
      const images = style.backgroundImage.match(/linear-gradient\([^()]*(\([^()]*\)[^()]*)*\)/g) || [];
      const at = numbers(style.backgroundPosition), size = numbers(style.backgroundSize);
      const layer = images.findIndex((_, i) => cssX >= at[i][0] && cssX < at[i][0] + size[i][0] &&
                                               cssY >= at[i][1] && cssY < at[i][1] + size[i][1]);
      if (layer >= 0) return rgb(images[layer].match(/rgb\([^)]*\)/)[0]);
      return c.style.background ? rgb(style.backgroundColor) : -1;
    }
    const cx = Math.floor(cssX * c.width / width);
    const cy = Math.floor(cssY * c.height / height);
    if (cx < 0 || cy < 0 || cx >= c.width || cy >= c.height) return -1;
    const [r, g, b] = c.getContext('2d').getImageData(cx, cy, 1, 1).data;
    return (r << 16) | (g << 8) | b;
  },
  // What a screen reader reads: the label, else the text shown.
  name(id) {
    const e = desk.elements.get(id);
    const target = e.kind === Kind.Window ? e.node : (e.node.querySelector('button, input, textarea') || e.node);
    return target.getAttribute('aria-label') || target.textContent.trim();
  },
  description(id) {
    const e = desk.elements.get(id);
    const target = e.kind === Kind.Window ? e.node : (e.node.querySelector('button, input, textarea') || e.node);
    return target.getAttribute('aria-description') || '';
  },
  announced: () => desk.live.textContent,
};

// A fault of the driver's own is written into the output: the program would only see its call fail.
for (const [name, call] of Object.entries(driver)) {
  driver[name] = (...args) => {
    try {
      return call(...args);
    } catch (error) {
      state.output.push(`conformance.js: ${name}: ${error && error.stack || error}`);
      throw error;
    }
  };
}
const state = { output: [], result: null, driver };
window.conformance = state;
// ?filter=PATTERN runs only the cases GoogleTest's filter names.
const filter = new URLSearchParams(location.search).get('filter');
createConformance({
  desk,
  arguments: filter ? [`--gtest_filter=${filter}`] : [],
  preRun: [(module) => desk.attach(module)],
  print: (text) => state.output.push(text),
  printErr: (text) => state.output.push(text),
  onAbort: (reason) => { state.output.push(`aborted: ${reason}`); state.result = -1; },
}).catch((error) => { state.output.push(String(error && error.stack || error)); state.result = -1; });
