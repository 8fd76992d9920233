// The browser's storage as phones have it: refused outright (private modes, blocked site data), full,
// refused at first and then allowed, and shared by two tabs. Progress is never lost to it: the player is
// told when it cannot be kept, play goes on from memory, every later change tries again, and nothing
// stored is overwritten by less.
import { Phone, fail } from "./phone.mjs";

const at = {
  start: [0, -190],
  right: [290, 60],
  fish: [-100, -120],
  next: [0, 80], // on the clear panel
  stage2: [-80, 360],
  settings: [280, 560],
  japanese: [-145, 260],
};
const key = "pomrit.settings";

async function clearStageOne(phone, page) {
  await phone.tap(page, at.right);
  await page.waitForTimeout(1200);
  await phone.tap(page, at.fish);
  await page.waitForTimeout(3500);
}

const stored = (page) => page.evaluate((k) => window.localStorage.getItem(k) || "", key);
const saveFailures = (phone) => phone.logs.filter((line) => line.includes("could not save")).length;

async function refused(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir, {
    init: () => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
      });
    },
  });
  try {
    const page = await phone.newPage();
    await phone.toStageOne(page);
    await phone.shot(page, "storage-refused-1-told");
    if (!saveFailures(phone)) fail(`the game did not find it could not save: ${phone.logs.slice(-5).join(" | ")}`);
    // Play goes on from memory: the clear opens stage two.
    await clearStageOne(phone, page);
    await phone.shot(page, "storage-refused-2-clear");
    await phone.tapUntil(page, at.next, "GameScene2", 10);
    if (saveFailures(phone) < 2) fail("the clear did not try to save again");
    phone.check();
  } finally {
    await phone.close();
  }
}

async function full(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir, {
    init: () => {
      window.pomritStorageFull = true;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (window.pomritStorageFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        return setItem.call(this, k, v);
      };
    },
  });
  try {
    const page = await phone.newPage();
    await phone.toStageOne(page);
    await phone.shot(page, "storage-full-1-told");
    if (!saveFailures(phone)) fail("the game did not find its storage full");
    // Space is freed: the next change stores everything kept in memory meanwhile.
    await page.evaluate(() => { window.pomritStorageFull = false; });
    await clearStageOne(phone, page);
    const text = await stored(page);
    if (!/^ASOBIKATA=1$/m.test(text) || !/^CLEAR=1$/m.test(text))
      fail(`after space was freed the storage holds ${JSON.stringify(text)}`);
    phone.check();
  } finally {
    await phone.close();
  }
}

// Refused when the page first reads it, allowed later: what was stored before is merged, not replaced.
async function unreadAtFirst(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir, {
    init: () => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("pomrit.settings", "pomrit-settings 1\nASOBIKATA=1\nCLEAR=5\nend 2\n");
      }
      const getItem = Storage.prototype.getItem;
      let first = true;
      Storage.prototype.getItem = function (k) {
        if (k === "pomrit.settings" && first) {
          first = false;
          throw new DOMException("The operation is insecure.", "SecurityError");
        }
        return getItem.call(this, k);
      };
    },
  });
  try {
    const page = await phone.newPage();
    await phone.toStageOne(page); // the how-to-play again: the page could not read that it was seen
    const text = await stored(page);
    if (!/^CLEAR=5$/m.test(text)) fail(`a page that could not read the storage wrote over it: ${JSON.stringify(text)}`);
    phone.check();
  } finally {
    await phone.close();
  }
}

// Tab B stands open from before; tab A clears stage one; then B changes the language.
async function twoTabs(browser, url, outDir) {
  const phone = await Phone.open(browser, url, outDir);
  try {
    const b = await phone.newPage();
    await phone.firstFrame(b);
    await phone.waitForScene(b, "TitleScene", 5);
    const a = await phone.newPage();
    await phone.toStageOne(a);
    await clearStageOne(phone, a);
    if (!/^CLEAR=1$/m.test(await stored(a))) fail(`tab A's clear was not stored: ${JSON.stringify(await stored(a))}`);

    await b.bringToFront();
    await b.waitForTimeout(500);
    await phone.tap(b, at.settings);
    await b.waitForTimeout(1200);
    await phone.tap(b, at.japanese);
    await b.waitForTimeout(800);
    await phone.shot(b, "storage-tabs-1-b-chose-japanese");
    const text = await stored(b);
    if (!/^LANGUAGE=1$/m.test(text)) fail(`tab B's language was not stored: ${JSON.stringify(text)}`);
    if (!/^CLEAR=1$/m.test(text) || !/^ASOBIKATA=1$/m.test(text))
      fail(`tab B's write undid tab A's progress: ${JSON.stringify(text)}`);

    // A took B's choice in; after a reload A still has its progress.
    await a.bringToFront();
    await a.waitForTimeout(800);
    await phone.shot(a, "storage-tabs-2-a-in-japanese");
    phone.reloading(a);
    await a.reload();
    await phone.firstFrame(a);
    await phone.waitForScene(a, "TitleScene", 5);
    await a.waitForTimeout(1000);
    await phone.tapUntil(a, at.start, "StageSelect", 10);
    await phone.tapUntil(a, at.stage2, "GameScene2", 10);
    phone.check();
  } finally {
    await phone.close();
  }
}

export async function storage(browser, url, outDir) {
  const failures = [];
  for (const [name, check] of [["refused", refused], ["full", full], ["unread at first", unreadAtFirst], ["two tabs", twoTabs]]) {
    await check(browser, url, outDir).catch((error) => failures.push(`${name}: ${error.message}`));
  }
  if (failures.length) fail(failures.join("; "));
}
