// The page in two downloads: the title plays before the rest of the content has come, a start tapped
// meanwhile waits under the game's own loading words and then opens its scene, and a rest that fails to
// come says so and comes with a tap. The test's server holds the rest back (or refuses it) for as long
// as the check needs.
import { Phone, fail } from "./phone.mjs";
import { readPng } from "./png.mjs";

const start = [0, -190];

// A hold on the page's later download: `release()` lets it through; `refuse` answers the first ask
// with a failed network instead.
async function holdTheRest(page, { refuse = false } = {}) {
  let release;
  const released = new Promise((r) => (release = r));
  const asked = { count: 0 };
  await page.route("**/pomrit.*.more", async (route) => {
    asked.count++;
    if (refuse && asked.count === 1) return route.abort("internetdisconnected");
    await released;
    return route.continue();
  });
  return { release, asked };
}

// The wait as the player sees it: the cover closed (dark corners) with light words across the middle.
function showsWords(file) {
  const { width, height, rgb } = readPng(file);
  const at = (x, y) => {
    const i = (Math.floor(y) * width + Math.floor(x)) * 3;
    return rgb[i] + rgb[i + 1] + rgb[i + 2];
  };
  const dark = [[0.05, 0.05], [0.95, 0.05], [0.05, 0.95], [0.95, 0.95]].every(([x, y]) => at(x * width, y * height) < 60);
  let light = 0;
  for (let y = Math.floor(height * 0.4); y < height * 0.6; y += 2)
    for (let x = 0; x < width; x += 2) if (at(x, y) > 600) light++;
  return dark && light > 0;
}

async function waitForTheRest(locale, browser, url, outDir, refuse) {
  const phone = await Phone.open(browser, url, outDir, { locale });
  const name = `staged-${refuse ? "refused" : "held"}-${locale}`;
  try {
    let hold;
    const page = await phone.newPage("", { before: async (p) => (hold = await holdTheRest(p, { refuse })) });
    await phone.firstFrame(page);
    await phone.waitForScene(page, "TitleScene", 5);
    await page.waitForTimeout(1000);
    await phone.shot(page, `${name}-1-title`);
    if (await page.evaluate(() => window.pomritMoreMs !== undefined)) fail("the rest arrived through the hold");

    await phone.tap(page, start);
    await page.waitForTimeout(2000);
    if (phone.state(page).scene !== "TitleScene") fail(`the start opened ${phone.state(page).scene} before its content came`);
    await phone.shot(page, `${name}-2-wait`);
    if (!showsWords(phone.shotPath(`${name}-2-wait`))) fail("no words over a closed cover while the start waits");

    if (refuse) {
      if (hold.asked.count !== 1) fail(`the rest was asked for ${hold.asked.count} times before any retry`);
      hold.release();
      await phone.tap(page, [0, 0]);
      for (let waited = 0; hold.asked.count < 2 && waited < 5000; waited += 100) await page.waitForTimeout(100);
      if (hold.asked.count !== 2) fail("a tap on the failure did not try again");
    } else {
      hold.release();
    }
    await phone.waitForScene(page, "Asobikata", 10);
    await page.waitForTimeout(1500);
    await phone.shot(page, `${name}-3-opened`);
    // The refused download is the browser's own console error; nothing else may go wrong.
    phone.problems = phone.problems.filter((p) => !(refuse && /Failed to load resource/.test(p)));
    phone.check();
  } finally {
    await phone.close();
  }
}

export async function staged(browser, url, outDir) {
  await waitForTheRest("ja-JP", browser, url, outDir, false);
  await waitForTheRest("en-US", browser, url, outDir, true);
}
