// Playing without a network: the site's service worker (sw.js, written by the build) keeps this build's files
// once the page has been visited. Where the browser has none, or refuses it, the page works as it is.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
