// Fitting the desk to the screen. Where the visible area is narrower or lower than the desk the program's
// windows need, the whole desk is shown smaller, uniformly, and fitted again when the screen turns or the
// window changes size. The program keeps its logical pixels; only the page's picture of them is scaled.

// The least desk the program needs: its main window (640 x 480) with a margin around it.
export const kDeskWidth = 720;
export const kDeskHeight = 540;

// The visible area in CSS pixels at the page's own zoom: a pinch zoom does not fit the desk again, so that
// a player can still zoom in on it.
function visibleArea() {
  const v = window.visualViewport;
  return v ? [v.width * v.scale, v.height * v.scale] : [window.innerWidth, window.innerHeight];
}

// The scale the desk is shown at: 1 where it fits, less where it does not.
export function deskScale() {
  const [w, h] = visibleArea();
  if (!(w > 0 && h > 0)) return 1;
  return Math.min(1, w / kDeskWidth, h / kDeskHeight);
}

// Device pixels to one of the program's logical pixels: the screen's density times the desk's scale. Above 1,
// the program draws with two device pixels to a logical one and takes the @2x pictures.
export const density = () => (window.devicePixelRatio || 1) * deskScale();

export class Fit {
  // refitted(before, after) hears of each change of the desk's logical size while it is scaled, with both
  // sizes; a desk that fits as it is keeps its windows where they are, as it always has.
  constructor(root, { refitted, signal }) {
    this.root = root;
    this.refitted = refitted;
    this.scale = 1;
    // The program's pixels to a logical one, as it chose at start.
    this.pixelScale = 1;
    const again = () => this.apply();
    window.addEventListener('resize', again, { signal });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', again, { signal });
    this.apply(false);
  }

  size() { return [this.root.clientWidth, this.root.clientHeight]; }

  apply(tell = true) {
    const before = this.size();
    const wasScaled = this.scale < 1;
    this.scale = deskScale();
    const s = this.root.style;
    if (this.scale < 1) {
      // The desk keeps the program's pixels and fills the visible area once scaled.
      const [w, h] = visibleArea();
      s.width = w / this.scale + 'px';
      s.height = h / this.scale + 'px';
      s.transform = `scale(${this.scale})`;
    } else {
      s.width = s.height = s.transform = '';
    }
    this.root.classList.toggle('hc-fitted', this.scale < 1);
    this.showCanvases();
    const after = this.size();
    if (tell && (wasScaled || this.scale < 1) && (after[0] !== before[0] || after[1] !== before[1]))
      this.refitted(before, after);
  }

  setPixelScale(scale) {
    this.pixelScale = scale;
    this.showCanvases();
  }

  // Where a canvas holds more pixels than the screen shows, it is scaled down smoothly, as the desktop's
  // window system does; where fewer, each pixel is enlarged whole.
  showCanvases() {
    const shown = (window.devicePixelRatio || 1) * this.scale;
    this.root.classList.toggle('hc-smooth', shown < this.pixelScale);
  }
}
