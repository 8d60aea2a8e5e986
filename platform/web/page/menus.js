// Menu bars and their menus: titles with access keys, a menu open at a time, the keys inside an open menu.
import { el, setAccelText } from './elements.js';
import { Kind, Prop } from './protocol.js';

export class Menus {
  constructor(root, { choose, mayOpen }) {
    this.root = root;
    this.choose = choose;
    this.mayOpen = mayOpen;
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
      e.title.addEventListener('pointerdown', (ev) => {
        ev.preventDefault();
        if (!this.mayOpen()) return;
        this.open === e ? this.close() : this.show(e);
      });
      e.title.addEventListener('pointerenter', () => { if (this.open && this.open !== e) this.show(e); });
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

  show(top) {
    this.close();
    if (!top.menu) return;
    const r = top.title.getBoundingClientRect();
    const d = this.root.getBoundingClientRect();
    top.menu.style.left = r.left - d.left + this.root.scrollLeft + 'px';
    top.menu.style.top = r.bottom - d.top + this.root.scrollTop + 'px';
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
    if (ev.altKey && !ev.ctrlKey && ev.key.length === 1) {
      const top = tops.find((t) => t.accel === ev.key.toUpperCase());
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
    if (ev.key.length === 1) {
      const item = items.find((i) => i.accel === ev.key.toUpperCase());
      if (item) this.choose(item);
    }
  }
}
