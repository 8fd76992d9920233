// The page as an app on a phone: its loading screen speaks the browser's language (its words for a
// download the network lost too), the browser finds nothing missing to install it, and after a first
// visit it plays offline from its service worker's cache, stage one included.
import { Phone, fail } from "./phone.mjs";

const loadingWords = { "ja-JP": "よみこみちゅう…", "en-US": "Loading…" };
// What the loading screen says when the network loses the game's code on the way.
const lostWords = { "ja-JP": "よみこめませんでした。ページを よみこみなおしてね", "en-US": "Couldn't load the game. Reload the page to try again" };

async function loadingScreen(browser, url, outDir, locale) {
  const phone = await Phone.open(browser, url, outDir, { locale });
  try {
    // Before any visit has left a service worker to answer instead of the network.
    for (const lostFile of ["**/*.wasm", "**/*.data"]) {
      const refused = await phone.context.newPage();
      await refused.route(lostFile, (route) => route.abort("internetdisconnected"));
      await refused.goto(url, { waitUntil: "domcontentloaded" });
      await refused.waitForFunction((said) => document.body.innerText.includes(said), lostWords[locale], { timeout: 10000 })
        .catch(async () => fail(`a lost ${lostFile} says ${JSON.stringify(await refused.evaluate(() => document.body.innerText))} to a ${locale} browser`));
      await refused.close();
    }
    const page = await phone.context.newPage();
    // The code held back a moment, so that the loading screen can be seen.
    await page.route("**/*.wasm", (route) => new Promise((r) => setTimeout(r, 1500)).then(() => route.continue()));
    await page.goto(url, { waitUntil: "domcontentloaded" });
    const words = await page.textContent("#words");
    if (words !== loadingWords[locale]) fail(`the loading screen says ${JSON.stringify(words)} to a ${locale} browser`);
    await phone.shot(page, `install-1-loading-${locale}`);
    await page.waitForFunction(() => window.pomritFirstFrameMs !== undefined, null, { timeout: 60000 });
    const loaded = await page.evaluate(() => window.pomritLoaded);
    if (loaded !== 1) fail(`the loading bar ended at ${loaded}, not full`);
  } finally {
    await phone.close();
  }
}

export async function installedAndOffline(browser, url, outDir) {
  for (const locale of Object.keys(loadingWords)) await loadingScreen(browser, url, outDir, locale);

  const phone = await Phone.open(browser, url, outDir);
  try {
    const page = await phone.newPage();
    await phone.firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
      .catch(() => fail("no service worker took the page over after the first visit"));
    const cdp = await phone.context.newCDPSession(page);
    // The test's browser contexts are incognito ones, which nothing can be installed from: that is the
    // browser's mode, not the page's fault, and the one answer let through.
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    const missing = installabilityErrors.map((e) => e.errorId).filter((id) => id !== "in-incognito");
    if (missing.length) fail(`the browser cannot install the page: ${missing.join(", ")}`);
    const manifest = await cdp.send("Page.getAppManifest");
    if (manifest.errors && manifest.errors.length) fail(`the manifest has errors: ${JSON.stringify(manifest.errors)}`);

    // Offline: the page, the game and its progress come from the phone alone.
    await phone.context.setOffline(true);
    phone.reloading(page);
    await page.reload();
    await phone.toStageOne(page);
    await phone.shot(page, "install-2-offline-stage1");
    await phone.tap(page, [290, 60]);
    await page.waitForTimeout(1200);
    await phone.tap(page, [-100, -120]);
    await page.waitForFunction(() => /^CLEAR=1$/m.test(window.localStorage.getItem("pomrit.settings") || ""), null, { timeout: 10000 })
      .catch(() => fail("stage one offline was not cleared"));
    await page.waitForTimeout(2500);
    await phone.shot(page, "install-3-offline-clear");
    phone.check();
  } finally {
    await phone.context.setOffline(false).catch(() => {});
    await phone.close();
  }
}
