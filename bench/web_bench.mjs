// The page's load under the usual mobile profile of page-speed tools (slow 4G: 1.6 Mbps down, 750 kbps
// up, 150 ms round trip; the CPU slowed 4x), in Debian's headless Chromium as a phone: the first visit to
// the title's first frame, a reload, a reload offline, and what each file cost to download. With an
// older build (BEFORE) the two are measured in one run, their repetitions interleaved, the older one
// served as a bare file server serves it (no compression, no-cache without validators).
//
// Usage: node web_bench.mjs PAGE_DIR [BEFORE_DIR]   (bench/web.sh runs it; POMRIT_WEB_RUNS, default 3)
import { execFileSync } from "node:child_process";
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
// and the bytes that came over the network, by file.
async function visit(page, cdp, action, timeout = kTimeoutMs) {
  const bytes = new Map();
  const names = new Map();
  const onResponse = (e) => names.set(e.requestId, new URL(e.response.url).pathname.replace(/^\//, "") || "index.html");
  const onFinished = (e) => {
    const name = names.get(e.requestId);
    if (name && e.encodedDataLength > 0) bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
  };
  cdp.on("Network.responseReceived", onResponse);
  cdp.on("Network.loadingFinished", onFinished);
  let ms = null;
  page.once("crash", () => console.log("bench: the page crashed"));
  try {
    await action();
    await page.waitForFunction(() => window.pomritFirstFrameMs !== undefined, null, { timeout });
    ms = await page.evaluate(() => window.pomritFirstFrameMs);
  } catch {
    ms = null;
  } finally {
    cdp.off("Network.responseReceived", onResponse);
    cdp.off("Network.loadingFinished", onFinished);
  }
  return { ms, bytes };
}

async function measure(browser, dir, plain) {
  const server = await serve(dir, 0, "127.0.0.1", { plain });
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
    // (A page without one would wait for ever on `ready`.)
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration
      ? navigator.serviceWorker.ready.then(() => new Promise((r) => setTimeout(r, 500))) : null)).catch(() => {});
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
const builds = beforeDir ? [["before", beforeDir, true], ["after", afterDir, false]] : [["this build", afterDir, false]];
const results = Object.fromEntries(builds.map(([name]) => [name, []]));
try {
  for (let run = 1; run <= runs; run++) {
    for (const [name, dir, plain] of builds) {
      const result = await measure(browser, dir, plain);
      results[name].push(result);
      const s = (v) => (v.ms === null ? "failed" : `${(v.ms / 1000).toFixed(1)} s`);
      console.log(`run ${run} ${name}: first load ${s(result.first)}, reload ${s(result.reload)}, offline ${s(result.offline)}`);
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
row("reload", names.map((n) => seconds(results[n], "reload")));
row("offline reload", names.map((n) => seconds(results[n], "offline")));
row("downloaded on the first visit", names.map((n) => kb(median(results[n].map((r) => total(r.first.bytes))))));
row("downloaded on a reload", names.map((n) => kb(median(results[n].map((r) => total(r.reload.bytes))))));
for (const n of names) {
  const bytes = results[n][0].first.bytes;
  const files = [...bytes.entries()].sort((a, b) => b[1] - a[1]).map(([f, b]) => `${f.replace(/\.[0-9a-f]{12}\./, ".")} ${kb(b)}`);
  console.log(`${n}, first visit by file: ${files.join(", ")}`);
}
