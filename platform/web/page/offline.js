// Playing without a network: the site's service worker (sw.js, written by the build) keeps this build's files
// once the page has been visited. Where the browser has none, or refuses it, the page works as it is. It is
// registered once the game's main window is drawn, so that keeping the files never slows the start.
const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
if ('serviceWorker' in navigator) {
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
