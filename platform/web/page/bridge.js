// The one door through which the page's events enter the program. A handler of the program may wait in a
// modal loop (Asyncify suspends it); while one runs or waits, only what never waits may enter: the program's
// timers, its own deferred tasks, its frames, window moves and the events of the modal window in front.
// The program checks that these never wait (they run inside NoWaiting, bridge.cpp).
import { Ev } from './protocol.js';

export class Bridge {
  constructor({ fail, idle, mayEnterNow }) {
    this.module = null;
    this.fail = fail;
    this.idle = idle;
    this.mayEnterNow = mayEnterNow;
    // Until the program's main sequence has shown its main window, it is running.
    this.running = true;
    this.ended = false;
  }

  // An event of the page for an element. Dropped when the program cannot take it now.
  send(e, event, a = 0, b = 0, c = 0) {
    if (this.ended || !e) return;
    if (this.running) {
      if (event === Ev.Moved || this.mayEnterNow(e))
        this.guard(() => this.module._hc_dispatch_now(e.id, event, a, b, c));
      return;
    }
    this.running = true;
    let result;
    try {
      result = this.module.ccall('hc_dispatch', 'number', ['number', 'number', 'number', 'number', 'number'],
                                 [e.id, event, a, b, c], { async: true });
    } catch (error) {
      this.fail(error);
      return;
    }
    Promise.resolve(result).then(() => this.done(), (error) => this.fail(error));
  }

  // The handler that ran (or waited) has returned.
  done() {
    this.running = false;
    this.idle();
  }

  // The main sequence has shown the main window: events may enter from now on.
  started() { this.done(); }

  tick(timer) { this.guard(() => this.module._hc_timer(timer)); }
  later() { this.guard(() => this.module._hc_run_later()); }
  paint() { this.guard(() => this.module._hc_paint()); }

  guard(call) {
    if (this.ended) return;
    try {
      call();
    } catch (error) {
      this.fail(error);
    }
  }
}
