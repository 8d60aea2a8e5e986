// The window manager: windows in front and behind, the modal windows and the overlay that keeps input from
// the others, the active window's caption, moving windows by their caption, and the waits for a window to
// be hidden.
import { el } from './elements.js';

export class Windows {
  constructor(root, { moved, focusFirst, focusTop }) {
    this.root = root;
    this.moved = moved;
    this.focusFirst = focusFirst;
    this.focusTop = focusTop;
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
    this.focusFirst(w);
  }

  hide(w) {
    w.node.hidden = true;
    const hadFocus = w.node.contains(document.activeElement);
    this.stack = this.stack.filter((s) => s !== w);
    this.setModal(w, false);
    if (hadFocus) this.focusTop();
    for (const resolve of this.hiddenWaits.get(w.id) || []) resolve();
    this.hiddenWaits.delete(w.id);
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

  // A window moves with its caption bar under the pointer; the program hears where it ended.
  dragByCaption(w) {
    w.titlebar.addEventListener('pointerdown', (ev) => {
      if (ev.button !== 0 || ev.target === w.closeBox) return;
      ev.preventDefault();
      const startX = ev.clientX, startY = ev.clientY, x0 = w.x, y0 = w.y;
      w.titlebar.setPointerCapture(ev.pointerId);
      const move = (m) => {
        w.x = x0 + m.clientX - startX;
        w.y = y0 + m.clientY - startY;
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
