// The first road of a new player: the title, the first tap that must start the sound, the how-to-play
// skipped into stage one, stage one won by touch, its share button (the clipboard where the browser has
// no share sheet, the sheet where it has one), then a reload that must find the progress kept.
import { Phone, fail, tallPhone } from "./phone.mjs";

// Where the controls of this road are, in canvas units (the centres the game's own driver taps).
const at = {
  start: [0, -190],
  skip: [220, -470],
  right: [290, 60],
  fish: [-100, -120], // after the view has moved right
  share: [0, -290], // on the clear panel
  stage2: [-80, 360],
};

const sharedText = "アプリ『ポムリット -脱出ゲーム-』 https://pomrit.example.com/";

export async function road(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir, { permissions: ["clipboard-read", "clipboard-write"] });
  try {
    const page = await phone.newPage();
    const titleMs = await phone.firstFrame(page);
    await phone.waitForScene(page, "TitleScene", 5);
    await page.waitForTimeout(1000);
    // Nothing may play before the player touches the page, or the check below proves nothing.
    const before = phone.state(page).sound;
    if (before === "running") fail("the sound runs before any tap: the browser's autoplay policy is not in force");
    await phone.shot(page, "road-1-title");

    await phone.tap(page, at.start);
    await phone.until(page, (s) => s.sound === "running", 3,
                      (s) => `the sound did not start with the first tap (its state: ${s.sound}, before it: ${before})`);
    // The first start shows how to play, which the player skips into stage one.
    await phone.tapUntil(page, at.start, "Asobikata", 10);

    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    // Sharp on the phone's screen: one canvas pixel for each of the device's pixels.
    if (size.cssWidth !== tallPhone.width || size.cssHeight !== tallPhone.height)
      fail(`the canvas does not fill the window: ${JSON.stringify(size)}`);
    if (size.width !== tallPhone.width * tallPhone.scale || size.height !== tallPhone.height * tallPhone.scale)
      fail(`the canvas is not at the device's pixel ratio: ${JSON.stringify(size)}`);
    await page.waitForTimeout(2500);
    await phone.shot(page, "road-2-how-to-play");
    await phone.tapUntil(page, at.skip, "GameScene1", 10);
    await page.waitForTimeout(1500);
    await phone.shot(page, "road-3-stage1");

    // Stage one: look right, take the fish; the clear is stored at once.
    await phone.tap(page, at.right);
    await page.waitForTimeout(1200);
    await phone.tap(page, at.fish);
    const stored = () => page.evaluate(() => window.localStorage.getItem("pomrit.settings") || "");
    await page
      .waitForFunction(() => /^CLEAR=1$/m.test(window.localStorage.getItem("pomrit.settings") || ""), null, {
        timeout: 10000,
      })
      .catch(async () => fail(`stage one's clear was not stored; the storage holds: ${JSON.stringify(await stored())}`));
    await page.waitForTimeout(3000);
    await phone.shot(page, "road-4-stage1-clear");

    // No share sheet in this browser: the text goes to the clipboard, and the notice says so.
    await page.evaluate(() => navigator.clipboard.writeText(""));
    await phone.tap(page, at.share);
    await page
      .waitForFunction((text) => navigator.clipboard.readText().then((t) => t === text), sharedText, { timeout: 5000 })
      .catch(async () => fail(`share left ${JSON.stringify(await page.evaluate(() => navigator.clipboard.readText()))} on the clipboard`));
    await page.waitForTimeout(300);
    await phone.shot(page, "road-5-shared-by-clipboard");
    // A browser with a share sheet hands it the text and the address, and copies nothing.
    await page.evaluate(() => {
      window.pomritShared = [];
      navigator.share = (data) => { window.pomritShared.push(data); return Promise.resolve(); };
      return navigator.clipboard.writeText("");
    });
    await phone.tap(page, at.share);
    await page
      .waitForFunction(() => window.pomritShared.length === 1, null, { timeout: 5000 })
      .catch(() => fail("share did not open the browser's share sheet"));
    const sheet = await page.evaluate(() => window.pomritShared[0]);
    if (`${sheet.text} ${sheet.url}` !== sharedText) fail(`the share sheet was handed ${JSON.stringify(sheet)}`);
    if (await page.evaluate(() => navigator.clipboard.readText())) fail("the share sheet's text went to the clipboard too");

    // A reload starts the page afresh: the progress must come back from the browser's storage.
    phone.reloading(page);
    await page.reload();
    await phone.firstFrame(page);
    await phone.waitForScene(page, "TitleScene", 5);
    await page.waitForTimeout(1000);
    await phone.tapUntil(page, at.start, "StageSelect", 10); // the how-to-play is not shown twice
    await page.waitForTimeout(1500);
    await phone.shot(page, "road-6-stage-select-after-reload");
    await phone.tapUntil(page, at.stage2, "GameScene2", 10); // stage two is open
    await page.waitForTimeout(1500);
    await phone.shot(page, "road-7-stage2");
    phone.check();
    return { titleMs };
  } finally {
    await phone.close();
  }
}
