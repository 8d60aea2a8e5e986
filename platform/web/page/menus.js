// Menu bars and their menus: titles with access keys, a menu open at a time, the keys inside an open menu.
import { el, setAccelText } from './elements.js';
import { Kind, Prop } from './protocol.js';

// The letter of the key pressed as an access key: by the key's place (KeyF is F), not the character it types,
// which Alt changes on some keyboards (Option+S types "ß" on a Mac); another key by its character.
export function accessLetter(ev) {
  if (/^Key[A-Z]$/.test(ev.code)) return ev.code[3];
  if (/^Digit[0-9]$/.test(ev.code)) return ev.code[5];
  return ev.key.length === 1 ? ev.key.toUpperCase() : '';
}

export class Menus {
  // scale() is the desk's scale on screen.
  constructor(root, { choose, mayOpen, scale }) {
    this.root = root;
    this.choose = choose;
    this.mayOpen = mayOpen;
    this.scale = scale;
    this.open = null;
  }

  // A menu item placed in a window (a title of its menu bar) or in another item (a row of its menu).
  place(e, parent) {
    if (e.title) e.title.remove();
    if (e.row) e.row.remove();
    e.title = e.row = null;
    if (!parent) return;
    if (parent.kind === Kind.Window) {
      e.title = el('div', 'hc-menutitle', parent.menubar);
      e.title.setAttribute('role', 'menuitem');
      // A mouse opens a menu as its button goes down; a finger's tap opens it (touch.js).
      e.title.addEventListener('pointerdown', (ev) => {
        if (ev.pointerType === 'touch') return;
        ev.preventDefault();
        this.toggle(e);
      });
      e.title.addEventListener('hc-tap', () => this.toggle(e));
      e.title.addEventListener('pointerenter', (ev) => {
        if (ev.pointerType !== 'touch' && this.open && this.open !== e) this.show(e);
      });
    } else {
      if (!parent.menu) {
        parent.menu = el('div', 'hc-menu', this.root);
        parent.menu.setAttribute('role', 'menu');
        parent.menu.hidden = true;
      }
      e.row = el('div', 'hc-menuitem', parent.menu);
      e.row.addEventListener('click', () => this.choose(e));
      e.row.addEventListener('pointerenter', () => this.highlight(parent, e));
    }
    this.render(e);
  }

  render(e) {
    if (e.title) e.accel = setAccelText(e.title, e.text);
    if (!e.row) return;
    e.row.textContent = '';
    e.row.classList.toggle('hc-separator', e.text === '-');
    if (e.text === '-') { e.row.setAttribute('role', 'separator'); return; }
    e.row.setAttribute('role', 'menuitem');
    e.accel = setAccelText(el('span', 'hc-menuitem-text', e.row), e.text);
    el('span', 'hc-menuitem-key', e.row).textContent = e.props.get(Prop.ShortCut) || '';
  }

  remove(e) {
    if (e.menu) e.menu.remove();
    if (e.title) e.title.remove();
    if (e.row) e.row.remove();
    if (this.open === e) this.open = null;
  }

  toggle(top) {
    if (!this.mayOpen()) return;
    this.open === top ? this.close() : this.show(top);
  }

  show(top) {
    this.close();
    if (!top.menu) return;
    // Below its title, in the desk's own pixels.
    const r = top.title.getBoundingClientRect();
    const d = this.root.getBoundingClientRect();
    const s = this.scale();
    top.menu.style.left = (r.left - d.left) / s + this.root.scrollLeft + 'px';
    top.menu.style.top = (r.bottom - d.top) / s + this.root.scrollTop + 'px';
    // In front of every window, the modal ones too.
    top.menu.style.zIndex = '50000';
    top.menu.hidden = false;
    top.title.classList.add('hc-open');
    this.open = top;
    this.highlight(top, null);
  }

  close() {
    if (!this.open) return;
    this.open.menu.hidden = true;
    this.open.title.classList.remove('hc-open');
    this.open = null;
  }

  highlight(top, item) {
    top.current = item;
    for (const i of top.items) if (i.row) i.row.classList.toggle('hc-current', i === item);
  }

  // Alt and a title's access key, or F10, open a menu of the window's menu bar.
  accessKey(ev, win) {
    const tops = win ? win.menuItems : [];
    if (!tops.length || !this.mayOpen()) return false;
    const letter = accessLetter(ev);
    if (ev.altKey && !ev.ctrlKey && letter) {
      const top = tops.find((t) => t.accel === letter);
      if (top) { this.show(top); return true; }
    }
    if (ev.key === 'F10' && !ev.altKey && !ev.ctrlKey) { this.show(tops[0]); return true; }
    return false;
  }

  // Keys inside an open menu: arrows move, Enter chooses, Escape closes, a letter chooses its item.
  key(ev, tops) {
    const top = this.open;
    const items = top.items.filter((i) => i.text !== '-');
    const at = items.indexOf(top.current);
    const t = tops.indexOf(top);
    switch (ev.key) {
      case 'Escape': this.close(); return;
      case 'ArrowDown': this.highlight(top, items[(at + 1) % items.length]); return;
      case 'ArrowUp': this.highlight(top, items[(at - 1 + items.length) % items.length]); return;
      case 'ArrowRight': this.show(tops[(t + 1) % tops.length]); return;
      case 'ArrowLeft': this.show(tops[(t - 1 + tops.length) % tops.length]); return;
      case 'Enter': case ' ': if (top.current) this.choose(top.current); return;
    }
    const letter = accessLetter(ev);
    if (letter) {
      const item = items.find((i) => i.accel === letter);
      if (item) this.choose(item);
    }
  }
}
