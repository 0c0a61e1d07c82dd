// Keeps the site's files, so that after the first visit the page runs with no network. The
// cache is named after the build: a new build published is a new cache, filled when the
// browser installs the new worker, and the old one is dropped when it takes over.
"use strict";
const CACHE = "pelko-@BUILD_ID@";
const FILES = ["./", "index.html", "pelko.js", "pelko.wasm", "pelko.svg",
  "manifest.webmanifest", "LICENCE.txt"];

self.addEventListener("install", (event) => {
  // cache: "reload" asks the server, not the browser's HTTP cache, for this build's files.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("pelko-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The network first, so that a new build is seen at once; the kept copy when it fails.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(fetch(event.request).catch(() =>
    caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
