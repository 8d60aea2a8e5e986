// Playing without a network: the site's service worker (sw.js, written by the build) keeps this build's files
// once the page has been visited. Where the browser has none, or refuses it, the page works as it is. It is
// registered once the game's main window is drawn, so that keeping the files never slows the start.
// A new build, once the worker has kept it, is taken when the game starts again (もう一度始める): the page
// is loaded anew then rather than the program restarted in it. An open page asks for a new build when it is
// shown again and at each new start; a build that could not be kept (a deploy half done) is asked for again
// later.
import { density } from './fit.js';

const kRetry = 60 * 1000;
let registration = null;
let retry = kRetry;
// Set once a worker of a newer build controls the page.
let newer = false;

function look() {
  if (registration) registration.update().catch(() => {});
}

function watch(r) {
  registration = r;
  r.addEventListener('updatefound', () => {
    const worker = r.installing;
    if (!worker) return;
    let kept = false;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') {
        kept = true;
        retry = kRetry;
      } else if (worker.state === 'redundant' && !kept) {
        setTimeout(look, retry);
        retry = Math.min(retry * 2, 60 * kRetry);
      }
    });
  });
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') look(); });
}

// Whether the game should start again by loading the page anew: a newer build has been kept meanwhile.
export function newBuildReady() {
  look();
  return newer;
}

function register() {
  // A dense screen keeps the pictures at twice the pixels with the rest.
  navigator.serviceWorker.register(density() > 1 ? 'sw.js?dense' : 'sw.js').then(watch, () => {});
}

if ('serviceWorker' in navigator) {
  // A worker that takes over a page already under one is of a newer build.
  let controlled = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    newer = controlled;
    controlled = true;
  });
  if (performance.getEntriesByName('hc-main-window-drawn').length) {
    register();
  } else {
    const drawn = new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('hc-main-window-drawn').length) return;
      observer.disconnect();
      register();
    });
    drawn.observe({ type: 'mark', buffered: true });
  }
}
