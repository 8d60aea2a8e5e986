// The keyboard and the focus: each key goes to the open box or menu, to the menu bar's access keys, then to
// the window it is pressed in, which may use it up before its focused control; Tab moves the focus along
// the window's tab order.
import { focusTarget } from './elements.js';
import { KeyCode, Modifier } from './protocol.js';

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

// Moves the focus to the next (or previous) node of the list, from the one that has it.
export function cycle(nodes, backwards) {
  if (!nodes.length) return;
  const at = nodes.indexOf(document.activeElement);
  const next = at < 0 ? 0 : (at + (backwards ? nodes.length - 1 : 1)) % nodes.length;
  nodes[next].focus();
}

export class Keyboard {
  constructor(desk) {
    this.desk = desk;
    document.addEventListener('keydown', (e) => this.onKey(e), true);
  }

  // The nodes of the window's tab order that take the focus now.
  tabStops(w) {
    return (w.tabs || []).map((id) => focusTarget(this.desk.elements.get(id))).filter(focusable);
  }

  focusFirst(w) {
    const first = this.tabStops(w)[0];
    (first || w.node).focus({ preventScroll: true });
  }

  onKey(ev) {
    const desk = this.desk;
    if (desk.ended) return;
    const windows = desk.windows;
    const modal = windows.topModal();
    if (modal && modal.isBox) { desk.boxes.key(ev, modal, cycle); return; }
    const win = windows.of(document.activeElement) || windows.top();
    if (desk.menus.open) { ev.preventDefault(); desk.menus.key(ev, win ? win.menuItems : []); return; }
    if (desk.menus.accessKey(ev, win)) { ev.preventDefault(); return; }
    if (win && this.toWindow(ev, win)) { ev.preventDefault(); ev.stopPropagation(); return; }
    if (ev.key === 'Tab' && win && win.tabs) {
      ev.preventDefault();
      cycle(this.tabStops(win), ev.shiftKey);
    }
  }

  // The window sees the key before its focused control, which does not get a key the window used up. A key
  // whose handler waits (a box it opened) counts as used.
  toWindow(ev, win) {
    const code = keyCode(ev);
    if (!code || this.desk.bridge.running || this.desk.windows.topModal()) return false;
    this.used = undefined;
    const focused = this.desk.elementOf(document.activeElement);
    this.desk.bridge.send(win, this.desk.Ev.Key, code, modifiers(ev), focused ? focused.id : 0);
    return this.used !== false;
  }
}
