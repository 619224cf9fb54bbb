// Keeps the game's files for playing offline. tools/web/build.sh fills in the version (a
// hash of the files) and the list, so a new build replaces the old copy in one go.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'supermarket-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('supermarket-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
// The kept copy first (the page's flags in ?arg=... name the same files), the network for the rest.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
