// A static server for the built page, on this machine only, that serves it as a real host should:
// compressed (the build's FILE.br, else FILE.gz, for whatever is not compressed already), the content-hashed files
// (pomrit.HASH.js/.wasm/.data/.more) kept by browsers for good, and the page, its manifest, icons and service
// worker sent afresh unless unchanged (ETag, If-None-Match: 304). Imported by the browser test and the
// bench; run on its own by `scripts/web.sh serve` (prints the address, serves until stopped).
//
// `plain` serves as a bare file server does (no compression, no-cache without validators): the bench's
// point of comparison.
import { createHash } from "node:crypto";
import { existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".more": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".more", ".webmanifest"]);
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;
const precompressed = /\.(br|gz)$/;

// Each file read and compressed once per change (its size and time).
const files = new Map();
function load(file) {
  const stat = statSync(file);
  const stamp = `${stat.size}:${stat.mtimeMs}`;
  const known = files.get(file);
  if (known && known.stamp === stamp) return known;
  const body = readFileSync(file);
  const entry = { stamp, body, etag: `"${createHash("sha256").update(body).digest("hex").slice(0, 20)}"` };
  if (compressible.has(extname(file))) {
    if (existsSync(file + ".br")) entry.br = readFileSync(file + ".br");
    if (existsSync(file + ".gz")) entry.gzip = readFileSync(file + ".gz");
  }
  files.set(file, entry);
  return entry;
}

function fileFor(root, request) {
  const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (!file.startsWith(normalize(root) + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

export function serve(root, port = 0, host = "127.0.0.1", { plain = false } = {}) {
  const server = createServer((request, response) => {
    const file = fileFor(root, request);
    if (!file || precompressed.test(file) || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(file ? 405 : 404, { "Content-Type": "text/plain" });
      response.end(file ? "GET only\n" : "not found\n");
      return;
    }
    const entry = load(file);
    const type = types[extname(file)] || "application/octet-stream";
    if (plain) {
      response.writeHead(200, { "Content-Type": type, "Content-Length": entry.body.length, "Cache-Control": "no-cache" });
      response.end(request.method === "HEAD" ? undefined : entry.body);
      return;
    }
    const headers = {
      "Content-Type": type,
      ETag: entry.etag,
      Vary: "Accept-Encoding",
      // A hashed name never holds anything else; every other file is checked on each visit.
      "Cache-Control": hashed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
    };
    if (request.headers["if-none-match"] === entry.etag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const accepts = request.headers["accept-encoding"] || "";
    let body = entry.body;
    if (entry.br && /\bbr\b/.test(accepts)) {
      body = entry.br;
      headers["Content-Encoding"] = "br";
    } else if (entry.gzip && /\bgzip\b/.test(accepts)) {
      body = entry.gzip;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port = "8080"] = process.argv.slice(2);
  const server = await serve(root, Number(port), process.env.POMRIT_WEB_HOST || "127.0.0.1");
  const { address, port: bound } = server.address();
  console.log(`web: serving ${root} at http://${address}:${bound}/`);
}
