// What the program asks of the page beside its windows: timers, deferred tasks, frames, text measures, the
// desk's size, the help page and the test hooks.

// The seed a test opened the page with; the hooks are read only when the page's address asks for a test.
export const testMode = new URLSearchParams(location.search).has('test');

export class Services {
  constructor(root, signal) {
    this.root = root;
    this.measureContext = document.createElement('canvas').getContext('2d');
    this.measured = new Map();
    this.helpWindow = null;
    // The desk's size, read once after each change of it rather than at each of the program's calls, where
    // a page changed since the last frame would be laid out again in the middle of the program's work: the
    // observer hears of every change of the desk's box (the window's size, a fit, scroll bars that come or
    // go) once the layout that made it is done, when reading the size costs nothing.
    this.deskSize = null;
    // A new size of the window is read afresh at once: the desk is fitted to it in the same event.
    const changed = () => { this.deskSize = null; };
    window.addEventListener('resize', changed, { signal });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', changed, { signal });
    // Without an observer the size is read at each call.
    this.sizes = typeof ResizeObserver === 'function' && new ResizeObserver(() => { this.deskSize = this.readDeskSize(); });
    if (this.sizes) {
      this.sizes.observe(root);
      signal.addEventListener('abort', () => this.sizes.disconnect());
    }
  }

  // Resolves after the page's next frame (or a short while, when it draws none, as in a hidden tab).
  frame() {
    return new Promise((resolve) => {
      let done = false;
      const finish = () => { if (!done) { done = true; setTimeout(resolve, 0); } };
      requestAnimationFrame(finish);
      setTimeout(finish, 50);
    });
  }

  // The width and height of a line of text in a CSS font, once per font and text.
  measure(font, text) {
    const key = font + '\n' + text;
    let m = this.measured.get(key);
    if (!m) {
      const c = this.measureContext;
      c.font = font;
      const t = c.measureText(text);
      m = [Math.round(t.width), Math.round(t.fontBoundingBoxAscent + t.fontBoundingBoxDescent)];
      this.measured.set(key, m);
    }
    return m;
  }

  desktopSize() {
    if (!this.sizes) return this.readDeskSize();
    return this.deskSize || (this.deskSize = this.readDeskSize());
  }

  readDeskSize() { return [Math.max(this.root.clientWidth, 720), Math.max(this.root.clientHeight, 540)]; }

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

  // A test gives the seed as window.hcTestSeed before the page runs, or, where its driver cannot, in the
  // address (?test&seed=N).
  testSeed() {
    const asked = new URLSearchParams(location.search).get('seed');
    const seed = testMode ? window.hcTestSeed ?? (asked === null ? undefined : Number(asked)) : undefined;
    return typeof seed === 'number' && seed >= 0 ? seed : -1;
  }

  // A benchmark that gives the page an array reads how long each timer tick took.
  tickTimes() { return testMode && Array.isArray(window.hcTickTimes) ? window.hcTickTimes : null; }

  // The tool that lists the program's functions that wait (tools/site/asyncify_list.mjs) gives the page an
  // array and reads the stack at each wait, the program's own frames in it.
  traceWait() {
    if (testMode && Array.isArray(window.hcWaitStacks)) window.hcWaitStacks.push(new Error().stack);
  }
}
