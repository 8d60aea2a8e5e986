// Message boxes: a modal box centred on the desk, answered by a button, its access key, Escape or its close
// box; each resolves the promise the program waits on.
import { closeBox, el, setAccelText } from './elements.js';
import { BoxKind, Metric } from './protocol.js';

const kIcons = { [BoxKind.Information]: 'information', [BoxKind.Warning]: 'warning',
                 [BoxKind.Confirmation]: 'question', [BoxKind.Error]: 'error' };

export class Boxes {
  constructor(root, windows, { measure, desktopSize, opened }) {
    this.root = root;
    this.windows = windows;
    this.measure = measure;
    this.desktopSize = desktopSize;
    this.opened = opened;
    this.next = 1;
  }

  // Resolves with the index of the button chosen.
  show(kind, caption, text, buttons) {
    return new Promise((resolve) => {
      const b = { id: 'box' + this.next++, isBox: true, answered: false, keys: [] };
      b.node = el('div', 'hc-window hc-box', this.root);
      b.node.setAttribute('role', 'alertdialog');
      b.node.setAttribute('aria-modal', 'true');
      b.node.setAttribute('aria-label', caption);
      const bar = el('div', 'hc-titlebar', b.node);
      el('span', 'hc-title', bar).textContent = caption;
      b.close = closeBox(bar);
      b.close.addEventListener('click', () => this.answer(b, 0));
      const body = el('div', 'hc-box-body', b.node);
      if (kIcons[kind]) el('div', 'hc-box-icon ' + kIcons[kind], body);
      const message = el('div', 'hc-box-text', body);
      message.textContent = text;
      message.id = 'hc-box-text-' + b.id;
      b.node.setAttribute('aria-describedby', message.id);
      const row = el('div', 'hc-box-buttons', b.node);
      b.buttons = buttons.map((label, i) => {
        const button = el('button', 'hc-button hc-box-button', row);
        button.type = 'button';
        b.keys.push(setAccelText(button, label));
        button.addEventListener('click', () => this.answer(b, i));
        return button;
      });
      // At least as wide as the caption and the caption bar's buttons need, and one line of text up to three
      // quarters of the desk's width, as the desktop program's boxes.
      b.node.style.minWidth = this.measure('12px HCGothic', caption)[0] + 7 * Metric.Caption + 'px';
      this.centre(b);
      b.resolve = resolve;
      this.windows.stack.push(b);
      this.windows.setModal(b, true);
      this.opened();
      b.buttons[0].focus({ preventScroll: true });
    });
  }

  // On the desk's centre, as the desk is now (also after the screen turned).
  centre(b) {
    const [dw, dh] = this.desktopSize();
    b.node.style.maxWidth = Math.floor(dw * 3 / 4) + 'px';
    const w = b.node.offsetWidth, h = b.node.offsetHeight;
    b.node.style.left = Math.floor((dw - w) / 2) + 'px';
    b.node.style.top = Math.floor((dh - h) / 2) + 'px';
  }

  answer(b, i) {
    if (b.answered) return;
    b.answered = true;
    b.node.remove();
    this.windows.remove(b);
    this.windows.focusTop();
    b.resolve(i);
  }

  // Keys while a box is in front: Escape answers with the first button, Tab moves between the buttons and the
  // close box, a button's access key answers with it.
  key(ev, b, cycle) {
    if (ev.key === 'Escape') { ev.preventDefault(); this.answer(b, 0); }
    if (ev.key === 'Tab') { ev.preventDefault(); cycle([...b.buttons, b.close], ev.shiftKey); }
    if (ev.key.length === 1 && !ev.ctrlKey) {
      const i = b.keys.indexOf(ev.key.toUpperCase());
      if (i >= 0) { ev.preventDefault(); this.answer(b, i); }
    }
  }
}
