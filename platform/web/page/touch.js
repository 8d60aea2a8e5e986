// Taps. A finger's tap does what a click does: on the control under it, or, where it lands beside a control
// smaller than a fingertip, on the nearest such control within reach, so that small controls take a tap close
// around them; a tap on a control itself always stays with that control, so none takes its neighbour's. The
// page makes the click itself, so the browser's own click, double-tap zoom, long-press menu and selection do
// not get in the way; a finger that moves (a window dragged by its caption, a pinch) taps nothing.

// The side, in CSS pixels, of the square every control takes taps in, however small it is shown.
export const kReach = 44;
// How far a finger may move and still tap.
const kSlop = 10;

// What a tap may land on and be drawn to: the controls. Window surfaces take only taps right on them.
const kControls = '.hc-button, .hc-close, .hc-radio, .hc-menutitle, .hc-menuitem:not(.hc-separator)';

const usable = (n) => !n.disabled && !n.classList.contains('hc-disabled') && !n.closest('[hidden]');

export class Touch {
  // menuOpen() tells whether a menu is open; a tap beside an open menu only closes it.
  constructor(root, { menuOpen, signal }) {
    this.root = root;
    this.start = null;
    this.touching = false;
    this.menuAtPress = false;
    const options = { signal, passive: true };
    // Before the desk's own handler, which closes an open menu at a press outside it.
    window.addEventListener('pointerdown', (ev) => {
      if (ev.pointerType === 'touch' && ev.isPrimary) this.menuAtPress = menuOpen();
    }, { signal, capture: true });
    root.addEventListener('touchstart', (ev) => this.began(ev), options);
    root.addEventListener('touchmove', (ev) => this.moved(ev), options);
    root.addEventListener('touchend', (ev) => this.ended(ev), { signal, passive: false });
    root.addEventListener('touchcancel', () => { this.start = null; this.touching = false; }, options);
    // A long press opens no context menu over the game; a mouse's right button still does.
    root.addEventListener('contextmenu', (ev) => { if (this.touching) ev.preventDefault(); }, { signal });
  }

  began(ev) {
    this.touching = true;
    const t = ev.touches.length === 1 ? ev.changedTouches[0] : null;
    this.start = t && { id: t.identifier, x: t.clientX, y: t.clientY, menu: this.menuAtPress };
  }

  moved(ev) {
    const t = this.start && [...ev.changedTouches].find((c) => c.identifier === this.start.id);
    if (t && Math.hypot(t.clientX - this.start.x, t.clientY - this.start.y) > kSlop) this.start = null;
  }

  ended(ev) {
    if (ev.touches.length === 0) this.touching = false;
    const start = this.start;
    const t = start && [...ev.changedTouches].find((c) => c.identifier === start.id);
    this.start = null;
    if (!t || !ev.cancelable || Math.hypot(t.clientX - start.x, t.clientY - start.y) > kSlop) return;
    ev.preventDefault();
    this.tap(t.clientX, t.clientY, start.menu);
  }

  tap(x, y, menuWasOpen) {
    const hit = document.elementFromPoint(x, y);
    if (!hit || !this.root.contains(hit)) return;
    const control = hit.closest(kControls) || this.nearest(x, y);
    // A tap beside an open menu closes it (the press did) and does nothing else, as a click there does on
    // the desktop.
    if (menuWasOpen && !(control && control.closest('.hc-menu, .hc-menubar'))) return;
    if (!control) hit.click();
    else if (!usable(control)) return;
    else if (control.classList.contains('hc-menutitle')) control.dispatchEvent(new Event('hc-tap'));
    else if (control.classList.contains('hc-radio')) control.querySelector('input').click();
    else control.click();
  }

  // The nearest control whose reach the point lies in and that shows there: no window, menu or the modal
  // overlay stands in front of it.
  nearest(x, y) {
    let best = null;
    let bestDistance = Infinity;
    for (const n of this.root.querySelectorAll(kControls)) {
      if (!usable(n)) continue;
      const r = n.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) continue;
      const gx = Math.max(0, (kReach - r.width) / 2), gy = Math.max(0, (kReach - r.height) / 2);
      if (x < r.left - gx || x > r.right + gx || y < r.top - gy || y > r.bottom + gy) continue;
      const nx = Math.min(Math.max(x, r.left + 0.5), r.right - 0.5);
      const ny = Math.min(Math.max(y, r.top + 0.5), r.bottom - 0.5);
      const distance = Math.hypot(x - nx, y - ny);
      if (distance >= bestDistance) continue;
      const seen = document.elementFromPoint(nx, ny);
      if (!seen || !n.contains(seen)) continue;
      best = n;
      bestDistance = distance;
    }
    return best;
  }
}
