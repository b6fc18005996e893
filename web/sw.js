// The page's service worker: keeps the page, the game and its packed assets for play without a network.
// `make web` writes the build's fingerprint into the cache's name, so a new build is fetched whole once and
// the old copy dropped; until then the stored copy is served. The saves are not here: they live in the
// page's IndexedDB.
const CACHE = 'serversitter-@BUILD@';
const FILES = ['./', 'index.html', 'serversitter.js', 'serversitter.wasm', 'serversitter.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-192.png',
               'icon-maskable-512.png', 'apple-touch-icon.png', 'phone-upright.png', 'phone-turned.png'];

self.addEventListener('install', (event) => {
  // Every file from the network (not the browser's HTTP cache), all or nothing.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('serversitter-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Opening the page by any address of its folder gives the stored page.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
