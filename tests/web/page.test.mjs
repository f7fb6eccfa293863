// The web page of the game in Debian's chromium (headless, WebGL 2 through SwiftShader),
// on a phone-sized viewport with touch. Every wait is on the page's status object
// (window.ziprun.status) with a bounded timeout; nothing sleeps on the wall clock.
// Chromium that cannot start fails the run with the reason; nothing is skipped.
// Figures are printed, never asserted.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { serveSite } from "../../scripts/serve-site.mjs";

const site = resolve(process.env.ZIPRUN_SITE || new URL("../../build/web/site", import.meta.url).pathname);
const chromium = process.env.ZIPRUN_CHROMIUM || "/usr/bin/chromium";
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kLoadMs = 60000;
const kPlayMs = 240000;

let browser, server, url;

function chromiumArgs(extra = []) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio", "--no-first-run",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding", ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // root has no sandbox
  return args;
}

async function launch(extra) {
  try {
    return await puppeteer.launch({ executablePath: chromium, headless: true, args: chromiumArgs(extra) });
  } catch (error) {
    throw new Error(`chromium (${chromium}) cannot start: ${error.message}`);
  }
}

before(async () => {
  ({ server, url } = await serveSite(site));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh page with its own storage; console errors and page errors are collected.
async function openPage(query = "", { context, before } = {}) {
  const owner = context || (await browser.createBrowserContext());
  const page = await owner.newPage();
  if (before)
    await page.evaluateOnNewDocument(before);
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url + query);
  return { page, errors, context: owner };
}

// Waits until `condition` (a function of the status) holds; returns the status.
async function waitFor(page, condition, timeout = kLoadMs, what = String(condition)) {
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

const levelShown = (s) => s.scene.startsWith("Level") && s.taps && s.taps.start && s.frames > 3;

// A drawing-buffer point (origin bottom-left) as a CSS point of the page.
function cssPoint(status, point) {
  const [width, height] = status.screen;
  return { x: (point[0] * phone.width) / width, y: ((height - point[1]) * phone.height) / height };
}

// The canvas's pixels, as mean colours of horizontal bands (top to bottom) and a count of
// distinct coarse colours. Read in an animation frame right after the game's own, while
// its drawing is still in the buffer.
async function canvasPicture(page) {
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

test("the page loads without a console error and shows the level: sky above, road below", async () => {
  const { page, errors, context } = await openPage();
  const status = await waitFor(page, levelShown, kLoadMs, "the level");
  assert.equal(status.outcome, "running");
  assert.equal(status.playing, false);
  assert.deepEqual(status.screen, [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
  const picture = await canvasPicture(page);
  assert.ok(picture.colours > 40, `a picture, not a blank screen (${picture.colours} colours)`);
  const [r, g, b] = picture.sky;
  assert.ok(b > r + 20 && b > 150, `the sky is light blue at the top: ${picture.sky}`);
  const [rr, rg, rb] = picture.road;
  assert.ok(rr > rb + 15 && rr > 120 && Math.abs(rr - rg) < 40, `the road is sandy grey at the bottom: ${picture.road}`);
  assert.equal(await page.title(), "ziprun");
  assert.deepEqual(errors, []);
  console.log(`figure: navigation to the first playable frame ${status.navigationToFirstPlayableMs.toFixed(0)} ms (localhost)`);
  await context.close();
});

test("a touch tap on the start panel starts the level; a hold fires and a drag turns the rig", async () => {
  const { page, errors, context } = await openPage();
  let status = await waitFor(page, levelShown, kLoadMs, "the level");
  const start = cssPoint(status, status.taps.start);
  await page.touchscreen.touchStart(start.x, start.y);
  status = await waitFor(page, (s) => s.playing, kLoadMs, "play to start after the tap");
  const heading = status.heading;
  status = await waitFor(page, (s) => s.bullets > 0, kLoadMs, "bullets while the finger is held");
  for (let step = 1; step <= 6; ++step) // the drag goes right by a fifth of the screen
    await page.touchscreen.touchMove(start.x + step * 13, start.y);
  status = await waitFor(page, (s) => s.heading !== undefined && s.heading > 1 && s.heading < 180, kLoadMs,
                         "the rig to turn right with the drag");
  assert.notEqual(status.heading, heading);
  await page.touchscreen.touchEnd();
  assert.deepEqual(errors, []);
  await context.close();
});

test("the autoplay bot wins Level1; the win, confirmed by its button, is still saved after a reload", async () => {
  // Records the buzzes the game asks of the phone (vibration is on by default).
  const recordVibrations = () => {
    window.vibrations = [];
    navigator.vibrate = (milliseconds) => { window.vibrations.push(milliseconds); return true; };
  };
  const { page, errors, context } = await openPage("?autoplay", { before: recordVibrations });
  let status = await waitFor(page, (s) => s.scene === "Level1" && s.level !== undefined, kLoadMs, "Level1");
  assert.equal(status.level, 1);
  await waitFor(page, (s) => s.ended.length > 0, kPlayMs, "Level1 to end");
  status = await waitFor(page, (s) => s.scene === "Level2", kLoadMs, "the win button to load Level2");
  assert.deepEqual(status.ended, ["Level1:won"]);
  assert.ok((await page.evaluate(() => window.vibrations.length)) > 0, "the win buzzes the phone");
  const money = status.money;
  assert.equal(status.level, 2);
  assert.ok(money > 0, "coins were picked up on the way");
  await page.goto(url); // the same origin's storage, no bot
  status = await waitFor(page, levelShown, kLoadMs, "the level after the reload");
  assert.equal(status.scene, "Level2");
  assert.equal(status.level, 2);
  assert.equal(status.money, money);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a browser without WebGL 2 shows the message instead of a blank page", async () => {
  const plain = await launch(["--disable-webgl2", "--disable-3d-apis"]);
  try {
    const page = await plain.newPage();
    await page.emulate({ viewport: phone, userAgent: await plain.userAgent() });
    await page.goto(url);
    await page.waitForFunction(() => window.ziprun && window.ziprun.status.failed !== "", { timeout: kLoadMs, polling: 50 });
    const shown = await page.evaluate(() => {
      const box = document.getElementById("message");
      return { visible: getComputedStyle(box).display !== "none", text: box.textContent };
    });
    assert.ok(shown.visible, "the message is on screen");
    assert.match(shown.text, /WebGL 2/);
  } finally {
    await plain.close();
  }
});

test("figures: the site's download size", () => {
  let raw = 0, gzip = 0;
  for (const name of readdirSync(site)) {
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`figure: site download ${mb(raw)} MiB raw, ${mb(gzip)} MiB gzip`);
  assert.ok(raw > 0);
});

test("figures: Level5 played by the bot, frame time in the browser next to the desktop build's", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument(() => localStorage.setItem("ziprun.progress", JSON.stringify({ Level: 5 })));
  await page.goto(url + "?autoplay");
  const now = () => page.evaluate(() => performance.now());
  const first = await waitFor(page, (s) => s.scene === "Level5" && s.playing, kLoadMs, "Level5 in play");
  const startMs = await now();
  const last = await waitFor(page, (s) => s.ended.length > 0, kPlayMs, "Level5 to end");
  const wallSeconds = ((await now()) - startMs) / 1000;
  const steps = last.frames - first.frames, pictures = last.pictures - first.pictures;
  const workMs = last.stepMsTotal - first.stepMsTotal;
  await context.close();
  const desktop = desktopFrameMs("Level5");
  console.log(`figure: Level5 with the bot (${last.ended.join(", ")}), headless chromium with SwiftShader: ` +
              `${steps} steps in ${pictures} pictures over ${wallSeconds.toFixed(1)} s, ` +
              `${(workMs / Math.max(pictures, 1)).toFixed(2)} ms of game work (steps and draw calls) a picture, ` +
              `${(pictures / wallSeconds).toFixed(1)} pictures a second; desktop build ${desktop} (llvmpipe, offscreen)`);
  assert.ok(steps > 0);
});

// The desktop build's mean frame time for the same level with the bot, from its own report.
function desktopFrameMs(scene) {
  const binary = resolve(new URL("../../build/default/app/ziprun", import.meta.url).pathname);
  const data = mkdtempSync(join(tmpdir(), "ziprun-figure-"));
  try {
    const run = spawnSync(binary, ["--window", "--autoplay", "--scene", scene, "--frames", "900", "--data-dir", data,
                                   "--size", "390x844"],
                          { env: { ...process.env, SDL_VIDEODRIVER: "offscreen" }, encoding: "utf8", timeout: kPlayMs });
    const line = /window: \d+ frames, ([\d.]+) ms a frame on average/.exec(run.stdout || "");
    return line ? `${line[1]} ms a frame` : `not measured (${(run.stderr || run.error || "no report").toString().trim()})`;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}
