// The keyboard and the focus: each key goes to the open box or menu, to the menu bar's access keys, then to
// the window it is pressed in, which may use it up before its focused control; Tab moves the focus along
// the window's tab order.
import { focusTarget } from './elements.js';
import { Kind, KeyCode, Modifier } from './protocol.js';

// The classic key code of a key event: digits and letters as themselves, the keypad's digits apart.
export function keyCode(ev) {
  const c = ev.code;
  if (/^Digit[0-9]$/.test(c)) return 0x30 + Number(c[5]);
  if (/^Numpad[0-9]$/.test(c)) return KeyCode.Numpad0 + Number(c[6]);
  if (/^Key[A-Z]$/.test(c)) return c.charCodeAt(3);
  return KeyCode[c] || 0;
}

export const modifiers = (ev) =>
  (ev.shiftKey ? Modifier.Shift : 0) | (ev.ctrlKey ? Modifier.Ctrl : 0) | (ev.altKey ? Modifier.Alt : 0);

// Whether the node can take the focus now.
export function focusable(n) {
  return !!n && !n.disabled && !n.classList.contains('hc-disabled') && n.tabIndex >= 0 &&
         n.offsetParent !== null;
}

// Whether an element of the program takes the focus now: enabled, a tab stop, and shown up to its window,
// which is shown. Read from what the program said, so that no layout is asked for while windows are built.
function takesFocus(e) {
  if (!e || !e.enabled || !e.tabStop) return false;
  for (let x = e; x; x = x.parent) {
    if (x.kind === Kind.Window) return !x.node.hidden;
    if (!x.visible) return false;
  }
  return false;
}

// Moves the focus to the next (or previous) node of the list, from the one that has it.
export function cycle(nodes, backwards) {
  if (!nodes.length) return;
  const at = nodes.indexOf(document.activeElement);
  const next = at < 0 ? 0 : (at + (backwards ? nodes.length - 1 : 1)) % nodes.length;
  nodes[next].focus();
}

// Whether Escape closes the window, as its close box does: a window of the program's other than one with a
// menu bar (the main window, whose closing ends the game). The desktop program leaves Escape to the window.
const closesByEscape = (w) => !w.isBox && !w.closeBox.hidden && w.menuItems.length === 0;

export class Keyboard {
  constructor(desk, signal) {
    this.desk = desk;
    document.addEventListener('keydown', (e) => this.onKey(e), { capture: true, signal });
    // The clear focus ring shows once keys are in use, and goes with the next press of a mouse or finger.
    const page = document.documentElement;
    document.addEventListener('pointerdown', () => page.classList.remove('hc-keys'), { capture: true, signal });
    this.keysUsed = () => page.classList.add('hc-keys');
  }

  // The nodes of the window's tab order that take the focus now.
  controls(w) {
    return (w.tabs || []).map((id) => this.desk.elements.get(id)).filter(takesFocus).map(focusTarget);
  }

  // The controls, then the close box, so that Tab reaches it in every window.
  tabStops(w) {
    return [...this.controls(w), w.closeBox].filter(focusable);
  }

  focusFirst(w) {
    const first = this.controls(w)[0];
    (first || w.node).focus({ preventScroll: true });
  }

  onKey(ev) {
    const desk = this.desk;
    if (desk.ended) return;
    this.keysUsed();
    const windows = desk.windows;
    const modal = windows.topModal();
    if (modal && modal.isBox) { desk.boxes.key(ev, modal, cycle); return; }
    const win = windows.of(document.activeElement) || windows.top();
    if (desk.menus.open) { ev.preventDefault(); desk.menus.key(ev, win ? win.menuItems : []); return; }
    if (desk.menus.accessKey(ev, win)) { ev.preventDefault(); return; }
    if (win && this.toWindow(ev, win)) { ev.preventDefault(); ev.stopPropagation(); return; }
    if (ev.key === 'Escape' && win && closesByEscape(win)) {
      ev.preventDefault();
      // After the window's handler of the key, when it had one.
      if (this.sent) desk.bridge.afterHandler(() => desk.closeWindow(win));
      else desk.closeWindow(win);
      return;
    }
    if (ev.key === 'Tab' && win) {
      ev.preventDefault();
      cycle(this.tabStops(win), ev.shiftKey);
    }
  }

  // The window sees the key before its focused control, which does not get a key the window used up. A key
  // whose handler waits (a box it opened) counts as used.
  toWindow(ev, win) {
    const code = keyCode(ev);
    this.sent = false;
    if (!code || this.desk.bridge.running || this.desk.windows.topModal()) return false;
    this.sent = true;
    this.used = undefined;
    const focused = this.desk.elementOf(document.activeElement);
    this.desk.bridge.send(win, this.desk.Ev.Key, code, modifiers(ev), focused ? focused.id : 0);
    return this.used !== false;
  }
}
