// What every browser test file shares: Debian's chromium (headless, WebGL 2 through
// SwiftShader) on a phone-sized viewport with touch, the built site served on loopback by
// the game's own `ziprun serve` (the native build, built before the browser tests), and waits on the page's status object (window.ziprun.status) with bounded timeouts;
// nothing sleeps on the wall clock. Chromium that cannot start fails the run with the
// reason; nothing is skipped.
import { after, before } from "node:test";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";

export const site = resolve(process.env.ZIPRUN_SITE || new URL("../../build/web/site", import.meta.url).pathname);
export const chromium = process.env.ZIPRUN_CHROMIUM || "/usr/bin/chromium";
export const ziprun = resolve(process.env.ZIPRUN_BIN || new URL("../../build/default/app/ziprun", import.meta.url).pathname);
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const kLoadMs = 60000;
export const kPlayMs = 240000;

export function chromiumArgs(extra = []) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio", "--no-first-run",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding", ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // root has no sandbox
  return args;
}

export async function launch(extra) {
  try {
    return await puppeteer.launch({ executablePath: chromium, headless: true, args: chromiumArgs(extra) });
  } catch (error) {
    throw new Error(`chromium (${chromium}) cannot start: ${error.message}`);
  }
}

// Starts `ziprun serve` on a free loopback port with a data folder of its own; resolves to
// { server, url, dataDir } once it prints its address. `server.close()` stops it and
// resolves once the port is free again (`port` may then serve anew).
export function serveSite(dir = site, { port = 0 } = {}) {
  const dataDir = mkdtempSync(join(tmpdir(), "ziprun-serve-"));
  const child = spawn(ziprun, ["serve", "--site", dir, "--port", String(port), "--data-dir", dataDir],
                      { stdio: ["ignore", "pipe", "pipe"] });
  const ended = new Promise((done) => child.on("exit", done));
  const server = {
    close() {
      child.kill("SIGTERM");
      return ended.then(() => rmSync(dataDir, { recursive: true, force: true }));
    },
  };
  return new Promise((done, fail) => {
    let out = "", err = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const address = /(http:\/\/\S+\/)/.exec(out);
      if (address) done({ server, url: address[1], dataDir });
    });
    child.stderr.on("data", (chunk) => { err += chunk; });
    child.on("error", (error) => fail(new Error(`${ziprun} serve cannot start: ${error.message}`)));
    child.on("exit", (code) => fail(new Error(`${ziprun} serve ended (${code}): ${err.trim()}`)));
  });
}

// Serves the site and starts chromium before the file's tests, and ends both after them.
// The returned object's `browser` and `url` are set once the tests run.
export function useBrowser() {
  const session = { browser: null, server: null, url: null, dataDir: null };
  before(async () => {
    ({ server: session.server, url: session.url, dataDir: session.dataDir } = await serveSite(site));
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  // A fresh page with its own storage; console errors and page errors are collected.
  session.openPage = async (query = "", { context, before } = {}) => {
    const owner = context || (await session.browser.createBrowserContext());
    const page = await owner.newPage();
    if (before)
      await page.evaluateOnNewDocument(before);
    await page.emulate({ viewport: phone, userAgent: await session.browser.userAgent() });
    const errors = [];
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(session.url + query);
    return { page, errors, context: owner };
  };
  return session;
}

// Waits until `condition` (a function of the status) holds; returns the status.
export async function waitFor(page, condition, timeout = kLoadMs, what = String(condition)) {
  try {
    await page.waitForFunction(`(() => { const s = window.ziprun && window.ziprun.status;
      if (s && s.failed) throw new Error("the page failed: " + s.failed);
      return !!s && (${condition})(s); })()`, { timeout, polling: 50 });
  } catch (error) {
    const status = await page.evaluate(() => window.ziprun && window.ziprun.status).catch(() => null);
    throw new Error(`waiting for ${what}: ${error.message}; status: ${JSON.stringify(status)}`);
  }
  return page.evaluate(() => window.ziprun.status);
}

export const levelShown = (s) => s.scene.startsWith("Level") && s.taps && s.taps.start && s.frames > 3;

// A drawing-buffer point (origin bottom-left) as a CSS point of the page.
export function cssPoint(status, point) {
  const [width, height] = status.screen;
  return { x: (point[0] * phone.width) / width, y: ((height - point[1]) * phone.height) / height };
}

// The canvas's pixels, as mean colours of horizontal bands (top to bottom) and a count of
// distinct coarse colours. Read in an animation frame right after the game's own, while
// its drawing is still in the buffer.
export async function canvasPicture(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const source = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = 90; copy.height = 195;
    const g = copy.getContext("2d");
    g.drawImage(source, 0, 0, copy.width, copy.height);
    const { data } = g.getImageData(0, 0, copy.width, copy.height);
    const band = (from, to) => {
      const sum = [0, 0, 0]; let n = 0;
      for (let y = Math.floor(from * copy.height); y < Math.floor(to * copy.height); ++y)
        for (let x = 0; x < copy.width; ++x) {
          const i = 4 * (y * copy.width + x);
          sum[0] += data[i]; sum[1] += data[i + 1]; sum[2] += data[i + 2]; ++n;
        }
      return sum.map((v) => v / n);
    };
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4);
    done({ sky: band(0.15, 0.35), road: band(0.62, 0.72), colours: colours.size });
  })));
}
