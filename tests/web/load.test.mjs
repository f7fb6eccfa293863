// What a phone meets: the first load on a phone network, the repeat visit, offline play
// after the first visit, and a slow phone's processor. Load and speed figures are printed,
// never asserted (the machine running the tests sets them).
import { test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { canvasPicture, kLoadMs, kPlayMs, levelShown, phone, serveSite, site, useBrowser, waitFor } from "./harness.mjs";

const session = useBrowser();

// Chromium's "Fast 4G" preset: 9 Mbit/s down and 1.5 up at 90 %, 60 ms latency times 2.75.
const kFast4G = { offline: false, latency: 165, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 };
const kSlowPhoneCpu = 6; // Chromium's CPU throttling rate for a low-end phone
// The heaviest level: the one with the largest scene file (the most objects).
const kHeaviestLevel = readdirSync(join(site, "scenes")).filter((name) => /^Level\d+\.json$/.test(name))
  .map((name) => ({ level: Number(/\d+/.exec(name)[0]), size: statSync(join(site, "scenes", name)).size }))
  .sort((a, b) => b.size - a.size)[0].level;

async function freshPage(context) {
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: await session.browser.userAgent() });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  return { page, errors, cdp: await page.createCDPSession() };
}

const workerReady = (page) => page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active));

test("figures: first playable frame on Fast 4G, first visit and repeat visit", async () => {
  const context = await session.browser.createBrowserContext();
  const { page, errors, cdp } = await freshPage(context);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", kFast4G);
  await page.goto(session.url);
  const first = await waitFor(page, levelShown, kLoadMs, "the level on Fast 4G");
  assert.ok(await workerReady(page), "the offline copy is kept after the first visit");
  await page.goto(session.url);
  const repeat = await waitFor(page, levelShown, kLoadMs, "the level on the repeat visit");
  console.log(`figure: navigation to the first playable frame on Fast 4G (8.1 Mbit/s, 165 ms): ` +
              `${first.navigationToFirstPlayableMs.toFixed(0)} ms first visit, ` +
              `${repeat.navigationToFirstPlayableMs.toFixed(0)} ms repeat visit`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("after the first visit the game reloads offline into a playable level", async () => {
  const context = await session.browser.createBrowserContext();
  const { page, errors } = await freshPage(context);
  await page.goto(session.url);
  await waitFor(page, levelShown, kLoadMs, "the level online");
  assert.ok(await workerReady(page));
  await page.setOfflineMode(true);
  await page.reload();
  let status = await waitFor(page, levelShown, kLoadMs, "the level offline");
  assert.match(status.scene, /^Level/);
  const picture = await canvasPicture(page);
  assert.ok(picture.colours > 40, `a picture, not a blank screen (${picture.colours} colours)`);
  const start = status.taps.start;
  await page.touchscreen.tap((start[0] * phone.width) / status.screen[0],
                             ((status.screen[1] - start[1]) * phone.height) / status.screen[1]);
  status = await waitFor(page, (s) => s.playing, kLoadMs, "play to start offline");
  assert.deepEqual(errors, []);
  await context.close();
});

test("level scenes download when a level needs them, not with the first load", async () => {
  const context = await session.browser.createBrowserContext();
  const { page, errors } = await freshPage(context);
  const asked = [];
  page.on("request", (request) => asked.push(new URL(request.url()).pathname));
  await page.goto(session.url + "?autoplay");
  await waitFor(page, (s) => s.scene === "Level1", kLoadMs, "Level1");
  const scenes = () => asked.filter((path) => path.includes("/scenes/Level"));
  assert.deepEqual(scenes(), ["/scenes/Level1.json"]);
  await waitFor(page, (s) => s.scene === "Level2" && s.frames > 0, kPlayMs, "the bot to win Level1");
  assert.deepEqual(scenes().slice(0, 2), ["/scenes/Level1.json", "/scenes/Level2.json"]);
  assert.deepEqual(errors, []);
  await context.close();
});

// A second build published over the first: its worker installs beside the old one, and
// the next visit hands over and reloads, so the page runs on the new build's files only.
test("a new build replaces the offline copy whole on the next visit", async () => {
  const dir = mkdtempSync(join(tmpdir(), "ziprun-site-"));
  cpSync(site, dir, { recursive: true });
  const { server, url } = await serveSite(dir);
  const context = await session.browser.createBrowserContext();
  try {
    const { page, errors } = await freshPage(context);
    await page.goto(url);
    await waitFor(page, levelShown, kLoadMs, "the first build");
    assert.ok(await workerReady(page));
    const worker = join(dir, "sw.js");
    writeFileSync(worker, readFileSync(worker, "utf8").replace(/const kBuild = "[^"]*"/, 'const kBuild = "second"'));
    const pageFile = join(dir, "index.html");
    writeFileSync(pageFile, readFileSync(pageFile, "utf8").replace("<title>", '<meta name="build" content="second"><title>'));
    for (const file of [worker, pageFile]) { // the first build's compressed copies would answer instead
      rmSync(file + ".br");
      rmSync(file + ".gz");
    }
    await page.goto(url); // the first build's copy still answers; the second's worker installs
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
                               { timeout: kLoadMs, polling: 100 });
    await page.goto(url); // hands over and reloads once
    await page.waitForFunction(() => !!document.querySelector('meta[name="build"]'), { timeout: kLoadMs, polling: 100 });
    await waitFor(page, levelShown, kLoadMs, "the level on the second build");
    assert.deepEqual(await page.evaluate(() => caches.keys()), ["ziprun-second"], "only the new build's copy is kept");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// Steps a second and game work a picture for the heaviest level with the bot, at a rate.
async function playHeaviest(rate) {
  const context = await session.browser.createBrowserContext();
  const { page, cdp } = await freshPage(context);
  await page.evaluateOnNewDocument((level) => localStorage.setItem("ziprun.progress", JSON.stringify({ Level: level })),
                                   kHeaviestLevel);
  await page.goto(session.url + "?autoplay");
  const scene = `Level${kHeaviestLevel}`;
  await waitFor(page, `(s) => s.scene === "${scene}"`, kLoadMs, scene);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  const first = await waitFor(page, `(s) => s.scene === "${scene}" && s.playing`, kLoadMs, `${scene} in play`);
  const startMs = await page.evaluate(() => performance.now());
  const last = await waitFor(page, (s) => s.ended.length > 0, 4 * kPlayMs, `${scene} to end`);
  const seconds = ((await page.evaluate(() => performance.now())) - startMs) / 1000;
  await context.close();
  const steps = last.frames - first.frames, pictures = last.pictures - first.pictures;
  return { steps, ended: last.ended.join(", "), perSecond: steps / seconds,
           workMs: (last.stepMsTotal - first.stepMsTotal) / Math.max(pictures, 1), pictures: pictures / seconds };
}

test("figures: the heaviest level with the bot on a slow phone's processor (CPU throttled 6x)", async () => {
  const plain = await playHeaviest(1);
  const slow = await playHeaviest(kSlowPhoneCpu);
  const line = (run) => `${run.perSecond.toFixed(1)} game steps a second, ${run.workMs.toFixed(2)} ms of game work ` +
                        `a picture, ${run.pictures.toFixed(1)} pictures a second (${run.ended})`;
  console.log(`figure: Level${kHeaviestLevel} with the bot, headless chromium with SwiftShader: ` +
              `unthrottled ${line(plain)}; CPU throttled ${kSlowPhoneCpu}x ${line(slow)}`);
  assert.ok(plain.steps > 0 && slow.steps > 0);
});
