// The offline cache: the first visit stores the whole page, and every later visit starts from the
// stored copy, with the network off too. The build writes its own stamp below, so a new build
// is a new service worker: it stores the new page whole, beside the old one, and replaces it
// only then (never a new program with old data).
'use strict';

var CACHE = 'apex-sprint-@APEX_PAGE_STAMP@';
var FILES = [
  './', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon-192.png',
  'icon-512.png', 'apex-sprint.js', 'apex-sprint.wasm', 'apex-sprint.data',
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin)
    return;
  // The page's address may carry the game's options: any of them is the same page.
  var key = request.mode === 'navigate' ? new Request(new URL('index.html', location.href)) : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (stored) {
      return stored || fetch(request);
    });
  }));
});
