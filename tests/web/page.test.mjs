// The web page of the game in Debian's chromium on a phone-sized viewport with touch
// (tests/web/harness.mjs). Figures are printed, never asserted.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { canvasPicture, cssPoint, kLoadMs, kPlayMs, launch, levelShown, phone, site, useBrowser, waitFor }
  from "./harness.mjs";

const session = useBrowser();
const openPage = (query, options) => session.openPage(query, options);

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
  // The ground's colour is the level's palette; what holds for every palette is that it is
  // not the sky: blue does not lead it, and it is not dark.
  assert.ok(rb < rr + 20 && rb < rg + 20 && rr > 100, `the ground is below the sky, not blue: ${picture.road}`);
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
  // In play: the bot has done its shopping (a purchase stores the money left) on the start screen.
  status = await waitFor(page, (s) => s.scene === "Level2" && s.playing, kLoadMs, "the win button to load Level2");
  assert.deepEqual(status.ended, ["Level1:won"]);
  assert.ok((await page.evaluate(() => window.vibrations.length)) > 0, "the win buzzes the phone");
  const money = status.money, upgrades = status.upgrades;
  assert.equal(status.level, 2);
  assert.ok(money > 0, "coins were picked up on the way");
  await page.goto(session.url); // the same origin's storage, no bot
  status = await waitFor(page, levelShown, kLoadMs, "the level after the reload");
  assert.equal(status.scene, "Level2");
  assert.equal(status.level, 2);
  assert.equal(status.money, money);
  assert.deepEqual(status.upgrades, upgrades);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a browser without WebGL 2 shows the message instead of a blank page", async () => {
  const plain = await launch(["--disable-webgl2", "--disable-3d-apis"]);
  try {
    const page = await plain.newPage();
    await page.emulate({ viewport: phone, userAgent: await plain.userAgent() });
    await page.goto(session.url);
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
  for (const name of readdirSync(site)) { // the first load's files (level scenes come later)
    if (!statSync(join(site, name)).isFile()) continue;
    if (name.endsWith(".br") || name.endsWith(".gz")) continue; // the build's compressed copies
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`figure: site download ${mb(raw)} MiB raw, ${mb(gzip)} MiB gzip`);
  assert.ok(raw > 0);
});

test("figures: Level5 played by the bot, frame time in the browser next to the desktop build's", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: await session.browser.userAgent() });
  await page.evaluateOnNewDocument(() => localStorage.setItem("ziprun.progress", JSON.stringify({ Level: 5 })));
  await page.goto(session.url + "?autoplay");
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
