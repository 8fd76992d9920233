// The page played in Debian's headless Chromium as a player on a phone would: the title, the first
// start through the how-to-play into stage one, stage one won by touch, then a reload that must find
// the progress kept. Screenshots of each step go to the output folder.
//
// Usage: node page_test.mjs PAGE_DIR OUT_DIR   (scripts/web.sh test runs it with playwright-core found)
// The last line is `web: ok, download N bytes gzipped, title in T ms`.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { serve } from "./serve.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node page_test.mjs PAGE_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// A tall phone held upright.
const phone = { width: 390, height: 844, scale: 3 };
// The game's canvas: 720 x 1280 units, origin at the centre, y up, letterboxed in the window.
const canvas = { width: 720, height: 1280 };
// Where the controls of this road are, in canvas units (the centres the game's own driver taps).
const at = {
  start: [0, -190],
  skip: [220, -470],
  right: [290, 60],
  fish: [-100, -120], // after the view has moved right
  stage2: [-80, 360],
};

const pageFiles = ["index.html", "pomrit.js", "pomrit.wasm", "pomrit.data"];

function fail(message) {
  throw new Error(message);
}

function cssPoint([x, y]) {
  const scale = Math.min(phone.width / canvas.width, phone.height / canvas.height);
  const left = (phone.width - canvas.width * scale) / 2;
  const top = (phone.height - canvas.height * scale) / 2;
  return { x: left + (x + canvas.width / 2) * scale, y: top + (canvas.height / 2 - y) * scale };
}

function downloadBytesGzipped() {
  let total = 0;
  for (const name of pageFiles) total += gzipSync(readFileSync(join(pageDir, name)), { level: 9 }).length;
  return total;
}

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  } catch {
    fail("no chromium on PATH (Debian's package: chromium)");
  }
}

async function main() {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox refuses to start as root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const problems = [];
  try {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height },
      deviceScaleFactor: phone.scale,
      hasTouch: true,
      isMobile: true,
    });
    const page = await context.newPage();
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(`console: ${message.text()}`);
    });

    const scene = () => page.evaluate(() => document.body.dataset.scene || "");
    const waitForScene = async (name, seconds) => {
      await page
        .waitForFunction((n) => document.body.dataset.scene === n, name, { timeout: seconds * 1000 })
        .catch(async () => fail(`no scene ${name} after ${seconds} s (the page is in '${await scene()}')`));
    };
    // Taps until the scene changes to `next`: a control may still be fading in when first tapped.
    const tapUntil = async (where, next, seconds) => {
      const deadline = Date.now() + seconds * 1000;
      const point = cssPoint(where);
      while (Date.now() < deadline) {
        await page.touchscreen.tap(point.x, point.y);
        const reached = await page
          .waitForFunction((n) => document.body.dataset.scene === n, next, { timeout: 1500 })
          .then(() => true, () => false);
        if (reached) return;
      }
      fail(`tapping at ${where} did not lead to ${next} within ${seconds} s (the page is in '${await scene()}')`);
    };
    const stored = () => page.evaluate(() => window.localStorage.getItem("pomrit.settings") || "");
    const shot = (name) => page.screenshot({ path: join(outDir, `${name}.png`) });
    const firstFrame = async () => {
      await page
        .waitForFunction(() => window.pomritFirstFrameMs !== undefined, null, { timeout: 60000 })
        .catch(() => fail(`the title never drew its first frame: ${problems.join("; ")}`));
      return page.evaluate(() => window.pomritFirstFrameMs);
    };

    await page.goto(url);
    const titleMs = await firstFrame();
    await waitForScene("TitleScene", 5);
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    // Sharp on the phone's screen: one canvas pixel for each of the device's pixels.
    if (size.cssWidth !== phone.width || size.cssHeight !== phone.height)
      fail(`the canvas does not fill the window: ${JSON.stringify(size)}`);
    if (size.width !== phone.width * phone.scale || size.height !== phone.height * phone.scale)
      fail(`the canvas is not at the device's pixel ratio: ${JSON.stringify(size)}`);
    await page.waitForTimeout(1000);
    await shot("1-title");

    // The first start shows how to play, which the player skips into stage one.
    await tapUntil(at.start, "Asobikata", 10);
    const soundState = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    if (soundState !== "running") fail(`the sound did not start with the first tap (its state: ${soundState})`);
    await page.waitForTimeout(2500);
    await shot("2-how-to-play");
    await tapUntil(at.skip, "GameScene1", 10);
    await page.waitForTimeout(1500);
    await shot("3-stage1");

    // Stage one: look right, take the fish; the clear is stored at once.
    const right = cssPoint(at.right);
    await page.touchscreen.tap(right.x, right.y);
    await page.waitForTimeout(1200);
    const fish = cssPoint(at.fish);
    await page.touchscreen.tap(fish.x, fish.y);
    await page
      .waitForFunction(() => /^CLEAR=1$/m.test(window.localStorage.getItem("pomrit.settings") || ""), null, {
        timeout: 10000,
      })
      .catch(async () => fail(`stage one's clear was not stored; the storage holds: ${JSON.stringify(await stored())}`));
    await page.waitForTimeout(3000);
    await shot("4-stage1-clear");

    // A reload starts the page afresh: the progress must come back from the browser's storage.
    await page.reload();
    await firstFrame();
    await waitForScene("TitleScene", 5);
    await page.waitForTimeout(1000);
    await tapUntil(at.start, "StageSelect", 10); // the how-to-play is not shown twice
    await page.waitForTimeout(1500);
    await shot("5-stage-select-after-reload");
    await tapUntil(at.stage2, "GameScene2", 10); // stage two is open
    await page.waitForTimeout(1500);
    await shot("6-stage2");
    if (problems.length) fail(problems.join("; "));

    console.log(`web: screenshots in ${outDir}`);
    console.log(`web: ok, download ${downloadBytesGzipped()} bytes gzipped, title in ${Math.round(titleMs)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`web: FAILED: ${error.message}`);
  process.exit(1);
});
