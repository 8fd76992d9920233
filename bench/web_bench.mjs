// The page's load under the usual mobile profile of page-speed tools (slow 4G: 1.6 Mbps down, 750 kbps
// up, 150 ms round trip; the CPU slowed 4x), in Debian's headless Chromium as a phone: the first visit to
// the title's first frame, a reload, a reload offline, and what each file cost to download. With an
// older build (BEFORE) the two are measured in one run, their repetitions interleaved, the older one
// served as a host serves this one, or, when it came without compressed files, as a bare file server
// serves it (no compression, no-cache without validators). A page in two downloads is also timed to
// the arrival of its second, and its bytes are told before the title and in all.
//
// Usage: node web_bench.mjs PAGE_DIR [BEFORE_DIR]   (bench/web.sh runs it; POMRIT_WEB_RUNS, default 3)
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { createRequire } from "node:module";

import { serve } from "../tests/web/serve.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [afterDir, beforeDir] = process.argv.slice(2);
if (!afterDir) {
  console.error("usage: node web_bench.mjs PAGE_DIR [BEFORE_DIR]");
  process.exit(2);
}
const runs = Number(process.env.POMRIT_WEB_RUNS || 3);
const slow4g = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8) };
const kTimeoutMs = 120000;

function median(values) {
  const sorted = values.filter((v) => v !== null).sort((a, b) => a - b);
  if (!sorted.length) return null;
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

// One visit: the time from navigation to the game's first frame (null when the page never got there),
// the time the rest of the content had arrived (a page in two downloads; null for one in one), and the
// bytes that came over the network by file, before the title and in all.
async function visit(page, cdp, action, timeout = kTimeoutMs) {
  const bytes = new Map();
  const names = new Map();
  let beforeTitle = null;
  const onResponse = (e) => names.set(e.requestId, new URL(e.response.url).pathname.replace(/^\//, "") || "index.html");
  const onFinished = (e) => {
    const name = names.get(e.requestId);
    if (name && e.encodedDataLength > 0) bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
  };
  cdp.on("Network.responseReceived", onResponse);
  cdp.on("Network.loadingFinished", onFinished);
  let ms = null;
  let restMs = null;
  page.once("crash", () => console.log("bench: the page crashed"));
  try {
    await action();
    await page.waitForFunction(() => window.pomritFirstFrameMs !== undefined, null, { timeout, polling: 20 });
    beforeTitle = new Map(bytes);
    ms = await page.evaluate(() => window.pomritFirstFrameMs);
    const staged = await page.evaluate(() => typeof window.Module.fetchMore === "function");
    if (staged) {
      await page.waitForFunction(() => window.pomritMoreMs !== undefined, null, { timeout, polling: 50 });
      restMs = await page.evaluate(() => window.pomritMoreMs);
    }
  } catch {
    if (ms === null) beforeTitle = new Map(bytes);
  } finally {
    cdp.off("Network.responseReceived", onResponse);
    cdp.off("Network.loadingFinished", onFinished);
  }
  return { ms, restMs, bytes, beforeTitle: beforeTitle || new Map() };
}

async function measure(browser, dir, plain) {
  const server = await serve(dir, 0, "127.0.0.1", { plain });
  // What the server sent, the service worker's own fetches included (the browser's network panel, and
  // so `visit`, sees only the page's).
  const sockets = [];
  server.on("connection", (socket) => sockets.push(socket));
  const sent = () => sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", slow4g);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    const first = await visit(page, cdp, () => page.goto(url, { timeout: kTimeoutMs }));
    // The service worker (where there is one) has this build's files before the page is reloaded.
    // (A page without one would wait for ever on `ready`: 10 s at most.)
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => new Promise((r) => setTimeout(r, 500))),
                                            new Promise((r) => setTimeout(r, 10000))])).catch(() => {});
    first.sent = sent();
    const reload = await visit(page, cdp, () => page.reload({ timeout: kTimeoutMs }));
    await context.setOffline(true);
    // Without a service worker the browser shows its own "no internet" page at once.
    const offline = await visit(page, cdp, () => page.reload({ timeout: 20000 }), 20000);
    return { first, reload, offline };
  } finally {
    await context.close();
    server.close();
  }
}

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
// An older build that came with its own compressed files is served as a host serves this one; one
// without them as the bare file server of its day did.
const plainServed = (dir) => !readdirSync(dir).some((n) => n.endsWith(".br"));
const builds = beforeDir ? [["before", beforeDir, plainServed(beforeDir)], ["after", afterDir, false]] : [["this build", afterDir, false]];
const results = Object.fromEntries(builds.map(([name]) => [name, []]));
try {
  for (let run = 1; run <= runs; run++) {
    for (const [name, dir, plain] of builds) {
      const result = await measure(browser, dir, plain);
      results[name].push(result);
      const s = (v) => (v.ms === null ? "failed" : `${(v.ms / 1000).toFixed(1)} s`);
      const rest = result.first.restMs === null ? "" : `, the rest by ${(result.first.restMs / 1000).toFixed(1)} s`;
      console.log(`run ${run} ${name}: first load ${s(result.first)}${rest}, reload ${s(result.reload)}, offline ${s(result.offline)}` +
                  (plain ? " (served plain)" : ""));
    }
  }
} finally {
  await browser.close();
}

// The table: medians of the runs, and the first visit's bytes by file (the largest first).
const names = Object.keys(results);
const row = (label, cells) => console.log(`| ${label} | ${cells.join(" | ")} |`);
const seconds = (list, key) => {
  const m = median(list.map((r) => r[key].ms));
  return m === null ? "fails" : `${(m / 1000).toFixed(1)} s`;
};
const total = (bytes) => [...bytes.values()].reduce((a, b) => a + b, 0);
const kb = (n) => `${(n / 1000).toFixed(0)} KB`;
console.log("");
row("", names);
row("---", names.map(() => "---"));
row("first load to the title", names.map((n) => seconds(results[n], "first")));
const restSeconds = (list) => {
  const m = median(list.map((r) => r.first.restMs));
  return m === null ? "(one download)" : `${(m / 1000).toFixed(1)} s`;
};
row("the rest of the content in, first load", names.map((n) => restSeconds(results[n])));
row("reload", names.map((n) => seconds(results[n], "reload")));
row("offline reload", names.map((n) => seconds(results[n], "offline")));
row("downloaded before the title, first visit", names.map((n) => kb(median(results[n].map((r) => total(r.first.beforeTitle))))));
row("downloaded in all, first visit", names.map((n) => kb(median(results[n].map((r) => total(r.first.bytes))))));
row("sent by the server on the first visit, the service worker's own fetches included", names.map((n) => kb(median(results[n].map((r) => r.first.sent)))));
row("downloaded on a reload", names.map((n) => kb(median(results[n].map((r) => total(r.reload.bytes))))));
const byFile = (bytes) => [...bytes.entries()].sort((a, b) => b[1] - a[1])
  .map(([f, b]) => `${f.replace(/\.[0-9a-f]{12}\./, ".")} ${kb(b)}`).join(", ");
for (const n of names) {
  const first = results[n][0].first;
  console.log(`${n}, first visit by file, before the title: ${byFile(first.beforeTitle)}`);
  const after = new Map([...first.bytes].filter(([f]) => !first.beforeTitle.has(f)));
  if (after.size) console.log(`${n}, first visit by file, after the title: ${byFile(after)}`);
}
