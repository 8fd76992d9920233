// Every scene drawn in the browser as in the window: the window's game saves each scene with its
// screenshot command, the page shows the same scene held at the same moment on a canvas of the same
// 720 x 1280 pixels, and the two are compared block by block, each pixel matched within a pixel of the
// other picture. Anti-aliasing and a renderer's rounding move an edge by a shade or a pixel; a picture
// drawn otherwise (a keycap fallen apart into a digit and a square) moves a block by far more than the
// threshold.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Phone, canvasPhone, fail } from "./phone.mjs";
import { readPng, worstBlock } from "./png.mjs";

const contentDir = join(dirname(fileURLToPath(import.meta.url)), "../../content");
const kBlock = 16;
const kThreshold = 24;

export async function scenesAsInTheWindow(browser, url, outDir, pomrit) {
  const scenes = readdirSync(join(contentDir, "scenes")).filter((f) => f.endsWith(".json")).map((f) => f.slice(0, -5)).sort();
  const dataDir = mkdtempSync(join(tmpdir(), "pomrit-web-scenes-"));
  const phone = await Phone.open(browser, url, outDir, { screen: canvasPhone });
  const differing = [];
  try {
    const page = await phone.newPage("?still=TitleScene");
    for (const scene of scenes) {
      const windowShot = join(outDir, `scene-${scene}-window.png`);
      execFileSync(pomrit, ["--screenshot", scene, windowShot, "--data-dir", dataDir, "--content", contentDir]);
      phone.reloading(page);
      await page.goto(`${url}?still=${scene}`);
      await phone.firstFrame(page);
      await phone.waitForScene(page, scene, 10);
      await page.waitForTimeout(400);
      await phone.shot(page, `scene-${scene}-browser`);
      const worst = worstBlock(readPng(windowShot), readPng(phone.shotPath(`scene-${scene}-browser`)), kBlock);
      console.log(`web:      ${scene.padEnd(14)} worst block ${worst.difference.toFixed(1).padStart(5)} at ${worst.x},${worst.y}`);
      if (worst.difference > kThreshold) differing.push(`${scene} (${worst.difference.toFixed(1)} at ${worst.x},${worst.y})`);
    }
    if (differing.length) fail(`drawn otherwise than in the window: ${differing.join(", ")}`);
    phone.check();
  } finally {
    await phone.close();
  }
}
