// Keeps one complete build of the site, so that after the first visit the page starts at once
// and with no network, whatever the server answers then: an error, a directory listing, a file
// cut short or no answer at all. The build's files with their sizes and SHA-256 sums are written
// in at build time; a build is kept only when every file arrived whole and matches, and the
// kept build is served without asking the network, so a slow server costs a returning learner
// nothing. A new build on the server is a new sw.js, which the browser finds when it checks
// this script on a visit: it is fetched and checked in the background, and the next visit
// starts it. A build that does not arrive whole is not kept, and the old one stays.
"use strict";
const CACHE = "pelko-@BUILD_ID@";
// name: [bytes, SHA-256 in hex]
const FILES = @FILES@;
const TYPES = {
  html: "text/html; charset=utf-8",
  js: "text/javascript",
  wasm: "application/wasm",
  svg: "image/svg+xml",
  webmanifest: "application/manifest+json",
  txt: "text/plain; charset=utf-8",
};
// A download that gets no byte for this long is given up, and the next visit tries again. It
// only delays a new build, never the page, so it is long: a server that takes 20 s for each
// answer still gets its build through, and a dead connection still ends well before the
// browser's own limit on an install (Chromium stops one after 5 minutes) would cut it off.
const STALL_MS = 30000;

const scope = () => new URL(self.registration.scope);
const keyOf = (name) => new URL(name, scope()).href;

// The build's file a request asks for: the scope itself is the page.
function fileOf(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const base = scope();
  if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return null;
  const name = url.pathname.slice(base.pathname.length) || "index.html";
  return Object.hasOwn(FILES, name) ? name : null;
}

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

// One file from the server as this build has it, or an error saying what arrived instead.
async function download(name, cacheMode) {
  const [size, sum] = FILES[name];
  const abort = new AbortController();
  let timer = 0;
  const wait = () => {
    clearTimeout(timer);
    timer = setTimeout(() => abort.abort(), STALL_MS);
  };
  wait();
  try {
    const response = await fetch(new Request(name, { cache: cacheMode, signal: abort.signal }));
    if (!response.ok) throw new Error(`${name}: status ${response.status}`);
    const reader = response.body.getReader();
    const bytes = new Uint8Array(size);
    let got = 0;
    for (;;) {
      wait();
      const { done, value } = await reader.read();
      if (done) break;
      if (got + value.length > size) throw new Error(`${name}: longer than ${size} bytes`);
      bytes.set(value, got);
      got += value.length;
    }
    if (got !== size) throw new Error(`${name}: ${got} of ${size} bytes`);
    if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== sum) {
      throw new Error(`${name}: not this build's`);
    }
    const type = TYPES[name.split(".").pop()] ?? "application/octet-stream";
    return new Response(bytes, { headers: { "Content-Type": type } });
  } catch (error) {
    throw abort.signal.aborted ? new Error(`${name}: no answer for ${STALL_MS} ms`) : error;
  } finally {
    clearTimeout(timer);
  }
}

// The page registers the worker once it has the code, so the files are in the browser's HTTP
// cache: "no-cache" asks the server whether each is still the same, which answers "not
// modified" instead of sending it again. What the HTTP cache holds may itself be cut short or
// another build's, so a file that does not match is fetched again past it.
const fetchChecked = (name) => download(name, "no-cache").catch(() => download(name, "reload"));

// Every file whole, or none kept: the cache is written only once all have arrived, and dropped
// if writing it fails half-way.
async function keepBuild() {
  const names = Object.keys(FILES);
  const copies = await Promise.all(names.map(fetchChecked));
  await caches.delete(CACHE);
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(names.map((name, i) => cache.put(keyOf(name), copies[i])));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepBuild().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("pelko-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept copy, never the network, for the build's own files; anything else goes to the
// network as if there were no worker. A kept build lacks a file only if the browser dropped
// part of its storage.
self.addEventListener("fetch", (event) => {
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith(caches.match(keyOf(name), { cacheName: CACHE })
    .then((hit) => hit || fetch(event.request)));
});
