// The page's service worker: keeps one build of the game in a cache named after the content hashes of its
// files, so the game plays offline after one visit. A worker of a new build fills a cache of its own,
// checking each file's hash, and takes over only once no page of the old build is open; then the old
// cache goes. A page therefore never gets files of two builds. offline.mjs fills in the two lines below.
"use strict";

const files = {}; // FILES
const build = ""; // BUILD
const cacheName = `bendrun-${build}`;
const scope = new URL(self.registration.scope).pathname;

async function sha256(body) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", body));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    for (const [name, hash] of Object.entries(files)) {
      // The browser's HTTP cache may hold what the page just downloaded, or an older file: the hash
      // tells, and a file of another build is fetched from the server once more.
      let response;
      let body;
      for (const mode of ["default", "reload"]) {
        response = await fetch(name, { cache: mode });
        if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
        body = await response.arrayBuffer();
        if ((await sha256(body)) === hash) break;
        body = null;
      }
      // A server that already holds another build's file fails the install; the old build stays.
      if (!body) throw new Error(`${name} is not the file of build ${build}`);
      const type = response.headers.get("Content-Type");
      await cache.put(name, new Response(body, { headers: type ? { "Content-Type": type } : {} }));
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("bendrun-") && name !== cacheName) await caches.delete(name);
    // The first visit's page is served by this build already; it may be taken over at once.
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin || !url.pathname.startsWith(scope))
    return;
  const name = url.pathname.slice(scope.length) || "index.html";
  if (!(name in files)) return;
  event.respondWith((async () => {
    const cached = await (await caches.open(cacheName)).match(name);
    return cached || fetch(event.request);
  })());
});
