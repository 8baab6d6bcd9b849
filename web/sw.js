// Keeps the game playable offline and quick to start: the files of one version are kept together in a cache
// named after it and served from there first; the network is asked only for anything else. A new version
// (a new worker) is cached whole at install and waits until the page asks for it (the player chose to
// update), then the old version's cache is dropped. web/pack.js writes the version and the file list.
const VERSION = 'VERSION';
const FILES = ['FILES'];
const CACHE = 'harbour-city-' + VERSION;

self.addEventListener('install', function (event) {
  // Each file is checked with the server (a small "not modified" for what the page has just downloaded), so
  // that a version is never mixed and nothing is downloaded twice.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'activate') {
    self.skipWaiting();
  }
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('harbour-city') && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page is asked for with its options (?dev=1); the one kept is the same page.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
