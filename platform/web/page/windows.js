// The window manager: windows in front and behind, the modal windows and the overlay that keeps input from
// the others, the active window's caption, moving windows by their caption, and the waits for a window to
// be hidden.
import { el } from './elements.js';

export class Windows {
  // scale() is the desk's scale on screen.
  constructor(root, { moved, scale }) {
    this.root = root;
    this.moved = moved;
    this.scale = scale;
    // Shown windows and boxes, the one in front last.
    this.stack = [];
    // Modal windows and boxes, the newest last.
    this.modal = [];
    this.hiddenWaits = new Map();
    this.overlay = el('div', 'hc-overlay', root);
    this.overlay.hidden = true;
  }

  // The window in front, or null.
  top() { return this.stack[this.stack.length - 1] || null; }
  topModal() { return this.modal[this.modal.length - 1] || null; }
  // The window a node lies in.
  of(node) {
    const win = node && node.closest && node.closest('.hc-window');
    return win ? this.stack.find((w) => w.node === win) || null : null;
  }

  show(w) {
    w.node.hidden = false;
    this.raise(w);
    // Keys come to the window; the program then puts the focus on one of its controls.
    w.node.focus({ preventScroll: true });
  }

  hide(w) {
    // Asked before it hides: a hidden node has given up the focus.
    const hadFocus = w.node.contains(document.activeElement);
    w.node.hidden = true;
    this.stack = this.stack.filter((s) => s !== w);
    this.setModal(w, false);
    if (hadFocus) this.activateTop();
    for (const resolve of this.hiddenWaits.get(w.id) || []) resolve();
    this.hiddenWaits.delete(w.id);
  }

  // The window now in front becomes active, as a window system activates it: the control it last had the
  // focus on gets it back (the program put it there), or else the window itself.
  activateTop() {
    const top = this.top();
    if (!top) return;
    const last = top.lastFocus;
    const target = last && top.node.contains(last) && !last.disabled && last.offsetParent !== null ? last : top.node;
    target.focus({ preventScroll: true });
  }

  // Resolves once the window is hidden.
  hidden(w) {
    if (!w || w.node.hidden) return Promise.resolve();
    return new Promise((resolve) => {
      if (!this.hiddenWaits.has(w.id)) this.hiddenWaits.set(w.id, []);
      this.hiddenWaits.get(w.id).push(resolve);
    });
  }

  raise(w) {
    if (w.node.hidden) return;
    this.stack = this.stack.filter((s) => s !== w);
    this.stack.push(w);
    this.restack();
  }

  setModal(w, modal) {
    this.modal = this.modal.filter((m) => m !== w);
    if (modal) this.modal.push(w);
    if (modal) w.node.setAttribute('aria-modal', 'true');
    else w.node.removeAttribute('aria-modal');
    this.restack();
  }

  remove(w) {
    this.stack = this.stack.filter((s) => s !== w);
    this.setModal(w, false);
  }

  // Windows stand in the stack's order; the overlay stands just below the newest modal window, which stays in
  // front of every other; the window in front has the active caption colours.
  restack() {
    const modal = this.topModal();
    const order = modal ? [...this.stack.filter((w) => w !== modal), modal] : this.stack;
    order.forEach((w, i) => { w.node.style.zIndex = String(10 + 2 * i + 1); });
    this.overlay.hidden = !modal;
    if (modal) this.overlay.style.zIndex = String(10 + 2 * order.length - 2);
    const front = order[order.length - 1];
    for (const w of this.stack) w.node.classList.toggle('hc-inactive', w !== front);
  }

  // A window moves with its caption bar under the pointer, a mouse's or a finger's; the program hears where it
  // ended, in its own pixels.
  dragByCaption(w) {
    w.titlebar.addEventListener('pointerdown', (ev) => {
      if (ev.button !== 0 || ev.target === w.closeBox) return;
      ev.preventDefault();
      const startX = ev.clientX, startY = ev.clientY, x0 = w.x, y0 = w.y, s = this.scale();
      w.titlebar.setPointerCapture(ev.pointerId);
      const move = (m) => {
        w.x = Math.round(x0 + (m.clientX - startX) / s);
        w.y = Math.round(y0 + (m.clientY - startY) / s);
        w.node.style.left = w.x + 'px';
        w.node.style.top = w.y + 'px';
      };
      const up = () => {
        w.titlebar.removeEventListener('pointermove', move);
        w.titlebar.removeEventListener('pointerup', up);
        w.titlebar.removeEventListener('pointercancel', up);
        this.moved(w);
      };
      w.titlebar.addEventListener('pointermove', move);
      w.titlebar.addEventListener('pointerup', up);
      w.titlebar.addEventListener('pointercancel', up);
    });
  }
}
