// Shows the game's help file. The file is HTML, but only its text and a small set of plain elements are
// shown: nothing it holds runs, loads or styles the page.
'use strict';

(async () => {
  const help = document.getElementById('help');
  const say = (text) => {
    help.textContent = '';
    const p = document.createElement('p');
    p.className = 'message';
    p.textContent = text;
    help.appendChild(p);
  };
  // Only a file of the site's own folder, by its bare name.
  const name = new URLSearchParams(location.search).get('file') || 'HueCracker.HLP';
  if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.startsWith('.')) {
    say('ヘルプ ファイル名が正しくありません。');
    return;
  }
  let text;
  try {
    const response = await fetch(name, { cache: 'no-cache' });
    if (!response.ok) throw new Error(String(response.status));
    if (Number(response.headers.get('content-length') || 0) > kMostBytes) throw new RangeError();
    text = await response.text();
    if (text.length > kMostBytes) throw new RangeError();
  } catch (error) {
    say(error instanceof RangeError ? 'ヘルプ ファイル ' + name + ' は大きすぎて表示できません。'
                                    : 'ヘルプ ファイル ' + name + ' が見つかりません。');
    return;
  }
  const source = inertDocument();
  source.documentElement.innerHTML = text;
  const title = source.querySelector('title');
  if (title && title.textContent.trim()) document.title = title.textContent.trim();
  const shown = document.createDocumentFragment();
  const budget = { nodes: kMostNodes };
  copyChildren(source.body, shown, 0, budget);
  help.textContent = '';
  if (budget.nodes < 0) {
    say('ヘルプ ファイル ' + name + ' は複雑すぎて表示できません。');
    return;
  }
  help.appendChild(shown);
  if (location.hash) document.getElementById(decodeURIComponent(location.hash.slice(1)))?.scrollIntoView();
})();

// A help file is tens of kilobytes; far larger, deeper or busier ones are not help files.
const kMostBytes = 64 << 10;
const kMostDepth = 24;
const kMostNodes = 600;

// Elements shown as they are; anything else shows its text only, and these not even that.
const kShown = new Set(['H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'P', 'UL', 'OL', 'LI', 'DL', 'DT', 'DD', 'TABLE',
                        'THEAD', 'TBODY', 'TR', 'TH', 'TD', 'B', 'I', 'EM', 'STRONG', 'U', 'CODE', 'PRE', 'BR',
                        'HR', 'BLOCKQUOTE', 'A', 'SPAN', 'DIV']);
const kDropped = new Set(['SCRIPT', 'STYLE', 'TEMPLATE', 'IFRAME', 'FRAME', 'OBJECT', 'EMBED', 'IMG', 'SVG',
                          'MATH', 'NOSCRIPT', 'VIDEO', 'AUDIO', 'CANVAS', 'FORM', 'INPUT', 'BUTTON', 'SELECT',
                          'TEXTAREA', 'LINK', 'META', 'TITLE', 'HEAD']);

// A document without a window to show it in: what it parses loads nothing, runs nothing and is never
// styled, so its inline styles stay the text of their attributes, and the page's policy, which allows
// none, sees none to refuse (a document of DOMParser or of a template element, which share the page's
// window, would try to apply each one, and the browser would log each refusal).
function inertDocument() {
  const frame = document.createElement('iframe');
  frame.hidden = true;
  document.body.appendChild(frame);
  const doc = frame.contentDocument.implementation.createHTMLDocument('');
  frame.remove();
  return doc;
}

function copyChildren(from, to, depth, budget) {
  for (const node of from.childNodes) {
    if (budget.nodes < 0) return;
    if (node.nodeType === Node.TEXT_NODE) {
      to.appendChild(document.createTextNode(node.data));
    } else if (node.nodeType === Node.ELEMENT_NODE && !kDropped.has(node.tagName)) {
      if (!kShown.has(node.tagName)) {
        copyChildren(node, to, depth, budget);
        continue;
      }
      // Markup nested this deep is no help file.
      if (depth >= kMostDepth) {
        budget.nodes = -1;
        return;
      }
      if (--budget.nodes < 0) return;
      const copy = document.createElement(node.tagName);
      // Colours of the text (the help's chip colours) stay, from checked values only.
      const style = node.getAttribute('style') || '';
      for (const [, name, value] of style.matchAll(/(?:^|;)\s*(color|background-color)\s*:\s*(#[0-9a-fA-F]{6})\s*(?=;|$)/g))
        copy.style.setProperty(name, value);
      // Anchors keep their names, and links only when they lead within the file.
      const anchor = node.getAttribute('id') || (node.tagName === 'A' && node.getAttribute('name'));
      if (anchor) copy.id = anchor;
      const href = node.tagName === 'A' && node.getAttribute('href');
      if (href && href.startsWith('#')) copy.setAttribute('href', href);
      for (const span of ['colspan', 'rowspan']) {
        const n = Number(node.getAttribute(span));
        if (Number.isInteger(n) && n > 1 && n <= 100) copy.setAttribute(span, String(n));
      }
      to.appendChild(copy);
      copyChildren(node, copy, depth + 1, budget);
    }
  }
}
