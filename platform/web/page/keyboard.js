// The keyboard: each key goes to the open menu, to the menu bar's access keys, then to the window it is
// pressed in (the program moves the focus, Tab included, and presses buttons), which may use it up before
// its focused control.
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

// Whether Escape closes the window, as its close box does: a window of the program's other than one with a
// menu bar (the main window, whose closing ends the game). The desktop program leaves Escape to the window.
const closesByEscape = (w) => !w.closeBox.hidden && w.menuItems.length === 0;

export class Keyboard {
  constructor(desk, signal) {
    this.desk = desk;
    document.addEventListener('keydown', (e) => this.onKey(e), { capture: true, signal });
    document.addEventListener('keyup', (e) => this.onKeyUp(e), { capture: true, signal });
    // The clear focus ring shows once keys are in use, and goes with the next press of a mouse or finger.
    const page = document.documentElement;
    document.addEventListener('pointerdown', () => page.classList.remove('hc-keys'), { capture: true, signal });
    this.keysUsed = () => page.classList.add('hc-keys');
  }

  onKey(ev) {
    const desk = this.desk;
    if (desk.ended) return;
    this.keysUsed();
    const windows = desk.windows;
    const win = windows.of(document.activeElement) || windows.top();
    if (desk.menus.open) { ev.preventDefault(); desk.menus.key(ev, win ? win.menuItems : []); return; }
    if (desk.menus.accessKey(ev, win)) { ev.preventDefault(); return; }
    if (win && this.toWindow(ev, win)) { ev.preventDefault(); ev.stopPropagation(); return; }
    if (ev.key === 'Escape' && win && closesByEscape(win)) {
      ev.preventDefault();
      // After the window's handler of the key, when it had one.
      if (this.sent && !desk.windows.topModal()) desk.bridge.afterHandler(() => desk.closeWindow(win));
      else desk.closeWindow(win);
      return;
    }
    // The program's windows keep Tab to themselves.
    if (ev.key === 'Tab' && win) ev.preventDefault();
  }

  // A key let go goes to the window it is let go in, as a key pressed does (Space presses a button then).
  onKeyUp(ev) {
    const desk = this.desk;
    if (desk.ended || desk.menus.open) return;
    const win = desk.windows.of(document.activeElement) || desk.windows.top();
    if (win && this.toWindow(ev, win, desk.Ev.KeyUp)) { ev.preventDefault(); ev.stopPropagation(); }
  }

  // The window sees the key before its focused control, which does not get a key the window used up. A key
  // whose handler waits (a box it opened) counts as used. While a modal window waits, only it hears keys.
  toWindow(ev, win, event = this.desk.Ev.Key) {
    const code = keyCode(ev);
    this.sent = false;
    const modal = this.desk.windows.topModal();
    if (!code || (modal ? win !== modal : this.desk.bridge.running)) return false;
    this.sent = true;
    this.used = undefined;
    const focused = this.desk.elementOf(document.activeElement);
    this.desk.bridge.send(win, event, code, modifiers(ev), focused ? focused.id : 0);
    return this.used !== false;
  }
}
