// A phone in the test's Chromium: a browser context emulating one (touch, its screen and pixel ratio),
// the page's reports, taps in the game's canvas units and screenshots.
//
// The page tells the test what it does (the scene, the first frame, the sound's state) in console
// messages, because a call from the test into the page (an evaluation, or the answer to a binding the
// page calls) counts as a user gesture in Chromium: it would start the sound without any tap and hide
// the fault the test looks for.
import { join } from "node:path";

// A tall phone held upright, and the size at which the canvas is exactly the game's 720 x 1280.
export const tallPhone = { width: 390, height: 844, scale: 3 };
export const canvasPhone = { width: 360, height: 640, scale: 2 };
// The game's canvas: 720 x 1280 units, origin at the centre, y up, letterboxed in the window.
const canvas = { width: 720, height: 1280 };

const reporter = () => {
  const report = (what, value) => console.debug("pomrit-test " + JSON.stringify([what, value]));
  let sound = "";
  let scene = "";
  let firstFrame = false;
  setInterval(() => {
    const sdl = window.Module && window.Module.SDL2;
    const state = sdl && sdl.audioContext ? sdl.audioContext.state : "none";
    if (state !== sound) report("sound", (sound = state));
    const now = (document.body && document.body.dataset.scene) || "";
    if (now !== scene) report("scene", (scene = now));
    if (!firstFrame && window.pomritFirstFrameMs !== undefined) {
      firstFrame = true;
      report("first-frame", window.pomritFirstFrameMs);
    }
  }, 20);
};

export function fail(message) {
  throw new Error(message);
}

export class Phone {
  // options: screen (tallPhone or canvasPhone), init (a function run in the page before its own scripts),
  // permissions (granted to the page's origin), locale (the browser's language).
  static async open(browser, url, outDir, options = {}) {
    const screen = options.screen || tallPhone;
    const context = await browser.newContext({
      viewport: { width: screen.width, height: screen.height },
      deviceScaleFactor: screen.scale,
      hasTouch: true,
      isMobile: true,
      ...(options.locale ? { locale: options.locale } : {}),
    });
    if (options.permissions) await context.grantPermissions(options.permissions, { origin: url });
    const phone = new Phone(context, url, outDir, screen);
    await context.addInitScript(reporter);
    if (options.init) await context.addInitScript(options.init);
    return phone;
  }

  constructor(context, url, outDir, screen) {
    this.context = context;
    this.url = url;
    this.outDir = outDir;
    this.screen = screen;
    this.problems = [];
    this.logs = [];
    this.pages = new Map();  // page -> { scene, sound, firstFrameMs, waiters }
  }

  // before(page) runs before the page is opened (to route its requests, say).
  async newPage(path = "", { before } = {}) {
    const page = await this.context.newPage();
    page.on("pageerror", (error) => this.problems.push(`page error: ${error.message}`));
    // The page asks for nothing outside its own origin (no fonts, scripts or counters from elsewhere).
    page.on("request", (request) => {
      const address = request.url();
      if (/^(data|blob):/.test(address) || new URL(address).origin === new URL(this.url).origin) return;
      this.problems.push(`a request outside the page's origin: ${address}`);
    });
    page.on("console", (message) => {
      if (message.type() === "debug" && message.text().startsWith("pomrit-test ")) {
        const [what, value] = JSON.parse(message.text().slice("pomrit-test ".length));
        this.heard(page, what, value);
        return;
      }
      this.logs.push(message.text());
      if (message.type() === "error") this.problems.push(`console: ${message.text()}`);
    });
    this.state(page);
    if (before) await before(page);
    await page.goto(this.url + path);
    return page;
  }

  state(page) {
    if (!this.pages.has(page)) this.pages.set(page, { scene: "", sound: "", firstFrameMs: undefined, waiters: [] });
    return this.pages.get(page);
  }

  heard(page, what, value) {
    const s = this.state(page);
    if (what === "scene") s.scene = value;
    if (what === "sound") s.sound = value;
    if (what === "first-frame") s.firstFrameMs = value;
    s.waiters = s.waiters.filter((w) => !w());
  }

  // Resolves once `test(state)` holds, or fails with `why()` after `seconds`.
  until(page, test, seconds, why) {
    const s = this.state(page);
    if (test(s)) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(why(s))), seconds * 1000);
      s.waiters.push(() => {
        if (!test(s)) return false;
        clearTimeout(timer);
        resolve();
        return true;
      });
    });
  }

  async firstFrame(page) {
    await this.until(page, (s) => s.firstFrameMs !== undefined, 60,
                     () => `the page never drew its first frame: ${this.problems.join("; ")}`);
    return this.state(page).firstFrameMs;
  }

  waitForScene(page, name, seconds) {
    return this.until(page, (s) => s.scene === name, seconds,
                      (s) => `no scene ${name} after ${seconds} s (the page is in '${s.scene}')`);
  }

  // Forgets the first frame, for a reload.
  reloading(page) {
    const s = this.state(page);
    s.firstFrameMs = undefined;
    s.scene = "";
  }

  point([x, y]) {
    const { width, height } = this.screen;
    const scale = Math.min(width / canvas.width, height / canvas.height);
    const left = (width - canvas.width * scale) / 2;
    const top = (height - canvas.height * scale) / 2;
    return { x: left + (x + canvas.width / 2) * scale, y: top + (canvas.height / 2 - y) * scale };
  }

  async tap(page, where) {
    const p = this.point(where);
    await page.touchscreen.tap(p.x, p.y);
  }

  // Taps until the scene changes to `next`: a control may still be fading in when first tapped.
  async tapUntil(page, where, next, seconds) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      await this.tap(page, where);
      const reached = await this.until(page, (s) => s.scene === next, 1.5, () => "").then(() => true, () => false);
      if (reached) return;
    }
    fail(`tapping at ${where} did not lead to ${next} within ${seconds} s (the page is in '${this.state(page).scene}')`);
  }

  // A first start: the title, its start button, the how-to-play skipped into stage one.
  async toStageOne(page) {
    await this.firstFrame(page);
    await this.waitForScene(page, "TitleScene", 5);
    await page.waitForTimeout(1000);
    await this.tapUntil(page, [0, -190], "Asobikata", 10);
    await this.tapUntil(page, [220, -470], "GameScene1", 10);
    await page.waitForTimeout(1500);
  }

  shotPath(name) {
    return join(this.outDir, `${name}.png`);
  }

  shot(page, name) {
    return page.screenshot({ path: this.shotPath(name) });
  }

  // Fails with what went wrong in the page's console, if anything did.
  check() {
    if (this.problems.length) fail(this.problems.join("; "));
  }

  close() {
    return this.context.close();
  }
}
