// The page's half of the browser front end: the desk on which the program's windows stand. The program
// creates, places and sets elements through Module.desk (each call is declared in bridge.cpp); the desk
// builds their nodes with the modules beside it and sends the player's clicks and keys back through the
// bridge. Nothing here decides anything about the game.
import { Bridge } from './bridge.js';
import * as elements from './elements.js';
import { el } from './elements.js';
import { Fit, density } from './fit.js';
import { Keyboard } from './keyboard.js';
import { Menus } from './menus.js';
import { Command, DeskCall, Ev, Export, Kind, Prop, RuntimeMethod, kProtocol } from './protocol.js';
import { Services } from './services.js';
import { Touch } from './touch.js';
import { Windows } from './windows.js';

export class Desk {
  // again() starts the program anew in the same page, after it has ended.
  constructor(root, notice, { again }) {
    this.root = root;
    this.notice = notice;
    this.again = again;
    // The page's listeners of this run of the program; they go when it ends.
    this.listening = new AbortController();
    const signal = this.listening.signal;
    this.timers = new Set();
    this.Ev = Ev;
    this.elements = new Map();
    // The element of a node that takes the focus.
    this.byNode = new WeakMap();
    this.ended = false;
    this.terminating = false;
    this.paintScheduled = false;
    this.services = new Services(root, signal);
    this.bridge = new Bridge({
      fail: (error) => this.fail(error),
      idle: () => { if (this.terminating) this.shutdown(); },
      mayEnterNow: (e) => this.windowOf(e) === this.windows.topModal(),
    });
    this.keyboard = new Keyboard(this, signal);
    this.fit = new Fit(root, { refitted: (before, after) => this.refitted(before, after), signal });
    const scale = () => this.fit.scale;
    this.windows = new Windows(root, {
      scale,
      moved: (w) => this.bridge.send(w, Ev.Moved, w.x, w.y),

    });
    this.menus = new Menus(root, {
      scale,
      choose: (item) => this.chooseMenuItem(item),
      mayOpen: () => !this.bridge.running && !this.windows.topModal(),
    });
    this.events = {
      click: (e) => this.bridge.send(e, Ev.Click),
      check: (e) => {
        this.bridge.send(e, Ev.Click);
        // The program decides; until it does, the radio buttons show what it last said.
        for (const r of e.parent ? e.parent.children : [])
          if (r.kind === Kind.Radio) r.input.checked = !!r.props.get(Prop.Checked);
      },
    };
    this.touch = new Touch(root, { menuOpen: () => !!this.menus.open, signal });
    // What the program announces, for a screen reader to speak; nothing shows on screen. One for the page,
    // whichever run of the program speaks.
    this.live = document.querySelector('.hc-live') || el('div', 'hc-live', document.body);
    this.live.setAttribute('aria-live', 'polite');
    document.addEventListener('pointerdown', (ev) => this.onPointerDown(ev), { capture: true, signal });
  }

  // The program was built from the same protocol as this page, has every function the page calls, and this
  // desk has every method the program calls, with as many parameters; or the page refuses to go on. The files
  // the program reads are those given here, by their names in the site.
  attach(module, files = new Map()) {
    this.module = module;
    this.files = files;
    this.bridge.module = module;
    const missing = [
      ...RuntimeMethod.filter((name) => module[name] === undefined).map((name) => `the runtime's ${name}`),
      ...Object.keys(Export).filter((name) => typeof module['_' + name] !== 'function')
        .map((name) => `the program's ${name}`),
    ];
    if (missing.length) throw new Error('the program lacks what the page calls: ' + missing.join(', '));
    const theirs = module.UTF8ToString(module._hc_protocol());
    if (theirs !== kProtocol) throw new Error('protocol.js and the program were built from different sources');
    const unlike = Object.entries(DeskCall).filter(([name, count]) =>
      typeof this[name] !== 'function' || this[name].length !== count);
    if (unlike.length) {
      throw new Error('the page\'s desk lacks what the program calls: ' +
                      unlike.map(([name, count]) => `${name} (${count} argument${count === 1 ? '' : 's'})`).join(', '));
    }
  }

  windowOf(e) {
    while (e && e.kind !== Kind.Window) e = e.parent;
    return e;
  }

  // ---- Elements (the program's calls) ------------------------------------------------------------------

  create(id, kind) {
    const e = elements.build(id, kind, this.events);
    if (kind === Kind.Window) {
      e.closeBox.addEventListener('click', () => this.closeWindow(e));
      e.content.addEventListener('click', (ev) => {
        if (ev.target === e.content || ev.target === e.canvas) this.bridge.send(e, Ev.Click);
      });
      this.windows.dragByCaption(e);
      e.node.addEventListener('focusin', (ev) => { e.lastFocus = ev.target; });
      this.root.appendChild(e.node);
    }
    this.elements.set(id, e);
    const target = elements.focusTarget(e);
    if (target) this.byNode.set(target, e);
  }

  elementOf(node) { return node ? this.byNode.get(node) || null : null; }

  destroy(id) {
    const e = this.elements.get(id);
    if (!e) return;
    this.detach(e);
    if (e.node) e.node.remove();
    if (e.kind === Kind.MenuItem) this.menus.remove(e);
    if (e.kind === Kind.Window) this.windows.hide(e);
    this.elements.delete(id);
  }

  detach(e) {
    if (!e.parent) return;
    const p = e.parent;
    p.children = p.children.filter((c) => c !== e);
    if (p.items) p.items = p.items.filter((c) => c !== e);
    if (p.menuItems) p.menuItems = p.menuItems.filter((c) => c !== e);
    e.parent = null;
  }

  parent(id, parentId) {
    const e = this.elements.get(id);
    if (!e) return;
    const p = this.elements.get(parentId) || null;
    this.detach(e);
    e.parent = p;
    if (p) p.children.push(e);
    if (e.kind === Kind.MenuItem) {
      if (p) (p.kind === Kind.Window ? p.menuItems : p.items).push(e);
      this.menus.place(e, p);
      return;
    }
    if (!p) { if (e.node) e.node.remove(); return; }
    p.content.appendChild(e.node);
    if (e.kind === Kind.Radio) e.input.name = 'hc-radio-' + parentId;
  }

  bounds(id, x, y, w, h) {
    const e = this.elements.get(id);
    if (!e) return;
    Object.assign(e, { x, y, w, h });
    elements.place(e);
  }

  property(id, prop, value) {
    const e = this.elements.get(id);
    if (!e) return;
    e.props.set(prop, value);
    switch (prop) {
      case Prop.Visible: this.setVisible(e, !!value); return;
      case Prop.Border: case Prop.MenuHeight: elements.layoutWindow(e); return;
      case Prop.CloseBox: e.closeBox.hidden = !value; return;
      case Prop.Alert: elements.showAlert(e, !!value); return;
      case Prop.Modal: this.windows.setModal(e, !!value); return;
      case Prop.ShortCut: this.menus.render(e); return;
      case Prop.Text:
        if (e.kind === Kind.MenuItem) { e.text = value; this.menus.render(e); return; }
        break;
      case Prop.Enabled:
        if (e.kind === Kind.MenuItem && e.row) e.row.classList.toggle('hc-disabled', !value);
        break;
    }
    elements.show(e, prop, value);
  }

  setVisible(e, visible) {
    e.visible = visible;
    if (e.kind !== Kind.Window) {
      if (e.node) e.node.hidden = !visible;
      return;
    }
    if (visible) {
      if (!this.ended) this.notice.hidden = true;
      this.windows.show(e);
    } else {
      this.windows.hide(e);
    }
  }

  command(id, command, argument) {
    const e = this.elements.get(id);
    switch (command) {
      case Command.Raise: if (e) this.windows.raise(e); break;
      case Command.Focus: if (e) elements.focusTarget(e).focus({ preventScroll: true }); break;
      case Command.FocusCloseBox: if (e) e.closeBox.focus({ preventScroll: true }); break;
      case Command.Announce:
        // A new node each time, so that the same words are spoken again.
        this.live.textContent = '';
        el('div', null, this.live).textContent = argument;
        break;
    }
  }

  blit(id, bits, width, height, x, y, w, h, scale) {
    const e = this.elements.get(id);
    if (e) elements.blit(e, this.module.HEAPU8.buffer, bits, width, height, x, y, w, h, scale);
  }

  fill(id, rgb, width, height, rects, count, scale) {
    const e = this.elements.get(id);
    if (e) elements.fill(e, rgb, width, height, this.module.HEAPU8.buffer, rects, count, scale);
  }

  glyph(id, rgba, images, side) {
    const e = this.elements.get(id);
    if (e) elements.glyph(e, this.module.HEAPU8.buffer, rgba, images, side);
  }

  schedulePaint() {
    if (this.paintScheduled) return;
    this.paintScheduled = true;
    requestAnimationFrame(() => {
      this.paintScheduled = false;
      this.bridge.paint();
    });
  }

  measure(font, text) { return this.services.measure(font, text); }
  keyUsed(used) { this.keyboard.used = used; }

  // ---- Waits (the program's awaited calls) -------------------------------------------------------------

  hidden(id) {
    this.services.traceWait();
    return this.windows.hidden(this.elements.get(id));
  }

  frame() {
    this.services.traceWait();
    return this.services.frame();
  }

  // ---- Services ----------------------------------------------------------------------------------------

  startTimer(id, interval) {
    const handle = setInterval(() => {
      const times = this.services.tickTimes();
      const start = times ? performance.now() : 0;
      this.bridge.tick(id);
      if (times) times.push(performance.now() - start);
    }, interval);
    this.timers.add(handle);
    return handle;
  }

  stopTimer(handle) {
    clearInterval(handle);
    this.timers.delete(handle);
  }
  later() { setTimeout(() => this.bridge.later(), 0); }
  // A file's size, -1 when the page has none of that name; then its bytes into the program's memory.
  fileSize(name) { return this.files.has(name) ? this.files.get(name).length : -1; }
  readFile(name, into) { this.module.HEAPU8.set(this.files.get(name), into); }
  openHelp(file) { return this.services.openHelp(file); }
  closeHelp() { this.services.closeHelp(); }
  screenSize() { return this.services.desktopSize(); }
  testSeed() { return this.services.testSeed(); }

  // Whether the program draws at twice the pixels: where the desk shows on the screen at a density above 1.
  denseScreen() {
    const dense = density() > 1;
    this.fit.setPixelScale(dense ? 2 : 1);
    return dense;
  }

  // The desk's size changed while it is scaled (the screen turned): each window keeps its place relative to
  // the desk, inside it, as a window system keeps windows on a screen that changed; the program hears of
  // each move; an open menu closes.
  refitted([w0, h0], [w1, h1]) {
    this.menus.close();
    const along = (at, size, from, to) =>
      Math.max(0, Math.min(Math.round((at + size / 2) * to / from - size / 2), to - size));
    for (const e of this.elements.values()) {
      if (e.kind !== Kind.Window) continue;
      const width = parseFloat(e.node.style.width) || 0, height = parseFloat(e.node.style.height) || 0;
      const x = along(e.x, width, w0, w1), y = along(e.y, height, h0, h1);
      if (x === e.x && y === e.y) continue;
      Object.assign(e, { x, y });
      elements.place(e);
      this.bridge.send(e, Ev.Moved, x, y);
    }
  }

  started() {
    this.bridge.started();
    this.notice.hidden = true;
    performance.mark('hc-main-window');
    requestAnimationFrame(() => performance.mark('hc-main-window-drawn'));
  }

  terminate() { this.terminating = true; }

  // ---- The player --------------------------------------------------------------------------------------

  chooseMenuItem(item) {
    if (item.text === '-') return;
    this.menus.close();
    this.bridge.send(item, Ev.Click);
  }

  // While a modal window is open only it may be closed; it is closed from inside its modal loop.
  closeWindow(w) {
    const modal = this.windows.topModal();
    if (modal && modal !== w) return;
    this.bridge.send(w, Ev.Close);
  }

  onPointerDown(ev) {
    const open = this.menus.open;
    if (open && !open.menu.contains(ev.target) && !open.title.contains(ev.target)) this.menus.close();
    const w = this.windows.of(ev.target);
    if (w && !this.windows.topModal()) this.windows.raise(w);
  }

  // ---- The end -----------------------------------------------------------------------------------------

  // The program has ended: its windows, timers, listeners and last words go; the page offers to start it
  // again, in the same page, so that this needs no network.
  shutdown() {
    this.terminating = false;
    this.bridge.guard(() => this.module._hc_shutdown());
    this.ended = this.bridge.ended = true;
    for (const handle of this.timers) clearInterval(handle);
    this.listening.abort();
    this.live.textContent = '';
    this.root.textContent = '';
    performance.clearMarks('hc-main-window');
    performance.clearMarks('hc-main-window-drawn');
    this.notice.textContent = '';
    el('h1', null, this.notice).textContent = 'ＨｕｅＣｒａｃｋｅｒ は終了しました。';
    const again = el('button', 'hc-button hc-again', this.notice);
    again.type = 'button';
    again.textContent = 'もう一度始める';
    again.addEventListener('click', () => {
      this.notice.textContent = '読み込んでいます…';
      this.again();
    }, { once: true });
    this.notice.hidden = false;
    again.focus();
  }

  fail(reason) {
    this.ended = this.bridge.ended = true;
    this.notice.textContent = 'ゲームを続けられなくなりました（理由: ' + String(reason && reason.message || reason) + '）。';
    this.notice.hidden = false;
  }
}
