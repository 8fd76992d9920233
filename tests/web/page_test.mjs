// The page played in Debian's headless Chromium as a player on a phone would, under the browser's own
// autoplay policy and with real touches. Each check below opens a fresh phone (its own storage) and
// leaves its screenshots in the output folder; every check runs, and the failures are listed at the end.
//
// Usage: node page_test.mjs PAGE_DIR OUT_DIR POMRIT   (scripts/web.sh test runs it with playwright-core
// found; POMRIT is the window's game, whose screenshots the browser's pictures are set beside)
// The last line is `web: ok, download N bytes gzipped, title in T ms`. POMRIT_WEB_ONLY=WORD runs only
// the checks whose names hold WORD.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { backGesture } from "./back_check.mjs";
import { contextLoss } from "./context_check.mjs";
import { installedAndOffline } from "./install_check.mjs";
import { road } from "./road_check.mjs";
import { scenesAsInTheWindow } from "./scenes_check.mjs";
import { serve } from "./serve.mjs";
import { staged } from "./staged_check.mjs";
import { storage } from "./storage_check.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [pageDir, outDir, pomrit] = process.argv.slice(2);
if (!pageDir || !outDir || !pomrit) {
  console.error("usage: node page_test.mjs PAGE_DIR OUT_DIR POMRIT");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// Everything the page fetches on a first visit.
function downloadBytesGzipped() {
  let total = 0;
  for (const name of readdirSync(pageDir).filter((n) => !/\.(br|gz)$/.test(n))) total += gzipSync(readFileSync(join(pageDir, name)), { level: 9 }).length;
  return total;
}

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  } catch {
    throw new Error("no chromium on PATH (Debian's package: chromium)");
  }
}

async function main() {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  // The browser's own autoplay policy: no flag that lets sound start before the player touches the page.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  // Chromium's sandbox refuses to start as root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const checks = [
    ["the road, sound on the first tap, share, the progress after a reload", road],
    ["the back gesture", backGesture],
    ["a lost drawing context", contextLoss],
    ["the storage refused, full, unread at first, shared by two tabs", storage],
    ["the loading screen, installable, offline after a first visit", installedAndOffline],
    ["the title before the rest of the content, a start that waits for it, a failed rest tried again", staged],
    ["every scene as in the window", (b, u, o) => scenesAsInTheWindow(b, u, o, pomrit)],
  ];
  // POMRIT_WEB_ONLY=WORD runs only the checks whose names hold it, while one is being worked on.
  const only = process.env.POMRIT_WEB_ONLY || "";
  const failures = [];
  let titleMs = 0;
  try {
    for (const [name, check] of checks.filter(([n]) => n.includes(only))) {
      const started = Date.now();
      try {
        const result = await check(browser, url, outDir);
        if (result && result.titleMs) titleMs = result.titleMs;
        console.log(`web: ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failures.push(`${name}: ${error.message}`);
        console.log(`web: FAIL ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`web: screenshots in ${outDir}`);
  if (failures.length) throw new Error(failures.join("\n  "));
  console.log(`web: ok, download ${downloadBytesGzipped()} bytes gzipped, title in ${Math.round(titleMs)} ms`);
}

main().catch((error) => {
  console.error(`web: FAILED: ${error.message}`);
  process.exit(1);
});
