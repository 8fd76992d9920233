// The phone's back gesture: inside a stage it is the game's back key (the stage menu opens, then closes
// again) and the page stays; on the title, where the key has nothing to do, it leaves the page.
import { Phone, fail } from "./phone.mjs";
import { readPng, worstBlock } from "./png.mjs";

const at = { sky: [-250, 150] };

async function goBack(page) {
  // The game's own history entry is left within the page: no load follows.
  await page.goBack({ waitUntil: "commit", timeout: 5000 }).catch(() => {});
}

export async function backGesture(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir);
  try {
    const page = await phone.newPage();
    await phone.toStageOne(page);
    await page.waitForTimeout(500);
    await phone.shot(page, "back-1-stage1");

    await goBack(page);
    await page.waitForTimeout(1500);
    await phone.shot(page, "back-2-menu-open");
    if (page.url() !== url) fail(`the back gesture in stage one left the page for ${page.url()}`);
    if (phone.state(page).scene !== "GameScene1") fail(`the back gesture in stage one led to '${phone.state(page).scene}'`);
    const stage = readPng(phone.shotPath("back-1-stage1"));
    const opened = worstBlock(stage, readPng(phone.shotPath("back-2-menu-open")), 48).difference;
    if (opened < 40) fail(`the back gesture in stage one did not open its menu (the picture moved by ${opened.toFixed(1)})`);

    await goBack(page);
    await page.waitForTimeout(1500);
    await phone.shot(page, "back-3-menu-closed");
    if (page.url() !== url) fail(`the second back gesture left the page for ${page.url()}`);
    const closed = worstBlock(stage, readPng(phone.shotPath("back-3-menu-closed")), 48).difference;
    if (closed > opened / 2) fail(`the second back gesture did not close the menu (${closed.toFixed(1)} from the stage, the menu ${opened.toFixed(1)})`);

    // On the title the back key has nothing to do: the gesture leaves, as it would any page.
    const title = await phone.newPage();
    await phone.firstFrame(title);
    await phone.waitForScene(title, "TitleScene", 5);
    await phone.tap(title, at.sky);
    await title.waitForTimeout(500);
    await goBack(title);
    await title.waitForURL("about:blank", { timeout: 5000 }).catch(() => fail(`the back gesture on the title stayed on ${title.url()}`));
    phone.check();
  } finally {
    await phone.close();
  }
}
