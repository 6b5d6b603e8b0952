// The offline cache: the first visit stores the whole page; every later visit starts from the
// stored copy (with the network off too) while a fresh copy is fetched for the visit after.
'use strict';

var CACHE = 'apex-sprint';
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
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin)
    return;
  // The page's address may carry the game's options: any of them is the same page.
  var key = request.mode === 'navigate' ? new Request(new URL('index.html', location.href)) : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (stored) {
      var fresh = fetch(request).then(function (response) {
        if (response.ok)
          cache.put(key, response.clone());
        return response;
      });
      if (stored) {
        fresh.catch(function () {});  // offline: the stored copy serves
        event.waitUntil(fresh.catch(function () {}));
        return stored;
      }
      return fresh;
    });
  }));
});
