// Keeps the app's own files for offline play. Only requests for those files, on this origin, are
// answered from the cache; everything else (the game's web requests, other sites) goes to the
// network untouched and is never stored.
'use strict';
importScripts('files.js');
var CACHE = 'tobrelin-' + self.TOBRELIN_VERSION;
var OWN = new Set(self.TOBRELIN_FILES.map(function (f) { return new URL(f, self.registration.scope).href; }));

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(self.TOBRELIN_FILES); })
        .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (keys) {
        return Promise.all(keys.filter(function (k) { return k.indexOf('tobrelin-') === 0 && k !== CACHE; })
            .map(function (k) { return caches.delete(k); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
    var request = event.request;
    if (request.method !== 'GET') return;
    var url = new URL(request.url);
    // The page itself with its parameters (index.html?script=...) is the same file.
    var key = url.origin + url.pathname;
    if (url.pathname === new URL('./', self.registration.scope).pathname) key = new URL('index.html', self.registration.scope).href;
    if (!OWN.has(key)) return;
    event.respondWith(caches.open(CACHE).then(function (cache) {
        return cache.match(key).then(function (hit) { return hit || fetch(request); });
    }));
});
