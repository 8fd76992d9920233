// A phone's browser drops the canvas's drawing context under memory pressure: once it is given back, the
// next frame must be whole again, every picture made afresh (a still scene, so that the frames before and
// after can be set side by side).
import { Phone, canvasPhone, fail } from "./phone.mjs";
import { readPng, worstBlock } from "./png.mjs";

export async function contextLoss(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir, { screen: canvasPhone });
  try {
    const page = await phone.newPage("?still=GameScene19");
    await phone.firstFrame(page);
    await page.waitForTimeout(1000);
    await phone.shot(page, "context-1-before");
    const lost = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
      const extension = gl && gl.getExtension("WEBGL_lose_context");
      if (!extension) return false;
      window.pomritLoseContext = extension;
      extension.loseContext();
      return true;
    });
    if (!lost) fail("the canvas has no WebGL context to lose");
    await page.waitForTimeout(500);
    await page.evaluate(() => window.pomritLoseContext.restoreContext());
    await page.waitForTimeout(1500);
    await phone.shot(page, "context-2-restored");
    const worst = worstBlock(readPng(phone.shotPath("context-1-before")), readPng(phone.shotPath("context-2-restored")), 16);
    if (worst.difference > 4)
      fail(`after the context came back the frame is not what it was (a block at ${worst.x},${worst.y} differs by ${worst.difference.toFixed(1)})`);
    phone.check();
  } finally {
    await phone.close();
  }
}
