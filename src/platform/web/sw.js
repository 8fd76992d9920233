// The page's service worker: this build's files, kept under a cache of this build's own, serve the page
// offline after the first visit. A new build comes with a new worker (its list below differs), which
// fills a cache of its own beside the old one and takes over only once no page of the old build is
// open, so that a page never mixes the files of two builds; the old cache then goes.
const build = "@BUILD@";
const files = @PRECACHE@;
const cacheName = "pomrit-" + build;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("pomrit-") && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page itself, whatever its query (?still=SCENE), is this build's copy.
  const navigation = request.mode === "navigate";
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(navigation ? "./" : request, { ignoreSearch: navigation }))
      .then((cached) => cached || fetch(request)));
});
