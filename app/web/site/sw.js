// The offline copy of the site. One cache per build, named after the build's version
// (build.json, or the version written into this file by the build): a new build's worker
// fills its own cache whole before it takes over, then drops the older ones, so a page is
// always served the files of one build, never a mix. Every GET of the site's own files is
// answered from that cache first; files it lacks (a level's scene fetched when needed) go
// to the network and are kept. Other requests (the events endpoint, other origins) pass by.
"use strict";

const kBuild = "@ZIPRUN_BUILD@"; // replaced by the build; a changed worker means a new build
const kPrefix = "ziprun-";
// The site without a build.json: the page and emscripten's three files under plain names.
const kPlainSite = ["index.html", "icon.svg", "icon-192.png", "icon-512.png", "manifest.webmanifest",
                    "ziprun.js", "ziprun.wasm", "ziprun.data"];
// The level scenes (written in by the build), kept too: every level plays offline.
const kScenes = ["@ZIPRUN_SCENES@"];

const kCache = kPrefix + kBuild;

// The files of this build: build.json's list when the build wrote one, else the plain site.
async function siteFiles() {
  try {
    const answer = await fetch("build.json", { cache: "reload" });
    if (answer.ok) {
      const build = await answer.json();
      if (Array.isArray(build.site)) return build.site.filter((name) => typeof name === "string" && name !== "sw.js");
    }
  } catch (error) {
    // no build.json: the plain site
  }
  return kPlainSite;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Fresh copies: a build's files go in together, or the install fails and the old one stays.
    const files = (await siteFiles()).concat(kScenes.filter((name) => name.startsWith("scenes/")));
    await cache.addAll(files.map((file) => new Request(file, { cache: "reload" })));
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page asks a waiting worker to take over before it starts the game, then reloads.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

function ownFile(request) {
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return null;
  const path = url.pathname.slice(scope.pathname.length);
  return path === "" ? "index.html" : path;
}

self.addEventListener("fetch", (event) => {
  const path = ownFile(event.request);
  if (path === null || path === "events" || path === "sw.js") return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(path);
    if (kept) return kept;
    const answer = await fetch(event.request);
    if (answer.ok && answer.status === 200) await cache.put(path, answer.clone());
    return answer;
  })());
});
