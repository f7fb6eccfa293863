// Failures a player can act on: every failed start says what happened in plain words and
// offers a retry that works once the fault is gone; a WebGL context the browser takes away
// comes back and play goes on; the module's runtime adds no names to the page's globals.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { canvasPicture, kLoadMs, levelShown, site, useBrowser, waitFor } from "./harness.mjs";

// The build's content-hashed name of a file ("ziprun.wasm" -> "ziprun.<hash>.wasm").
const built = JSON.parse(readFileSync(join(site, "build.json"), "utf8")).files;
const named = (file) => built[file] || file;

const session = useBrowser();

// Engine and browser texts that a player must never be shown.
const kRawText = /Error|instantiate|wasm|undefined|HTTP|\d{3}|section|abort/i;

// Each fault spoils one file of the first load only; the retry then finds the site whole.
const faults = [
  { name: "the module answers 404", file: "ziprun.wasm", kind: "download",
    spoil: (request) => request.respond({ status: 404, body: "not found" }) },
  { name: "the module arrives cut short", file: "ziprun.wasm", kind: "damaged",
    spoil: async (request, bytes) => request.respond({ status: 200, contentType: "application/wasm",
                                                       body: bytes.subarray(0, bytes.length >> 1) }) },
  { name: "the data download breaks off", file: "ziprun.data", kind: "download",
    spoil: (request) => request.abort("connectionreset") },
  { name: "the first level's scene answers 404", file: "scenes/Level1.json", kind: "start",
    spoil: (request) => request.respond({ status: 404, body: "not found" }) },
  { name: "the runtime script answers 500", file: "ziprun.js", kind: "download",
    spoil: (request) => request.respond({ status: 500, body: "server error" }) },
];

for (const fault of faults) {
  test(`a failed start, ${fault.name}: plain words and a retry that starts the game`, async () => {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    const whole = await (await fetch(session.url + named(fault.file))).arrayBuffer();
    let spoiled = 0;
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (spoiled === 0 && new URL(request.url()).pathname.endsWith("/" + named(fault.file))) {
        ++spoiled;
        fault.spoil(request, new Uint8Array(whole));
      } else {
        request.continue();
      }
    });
    await page.goto(session.url);
    await page.waitForFunction(() => window.ziprun && window.ziprun.status.failed !== "",
                               { timeout: kLoadMs, polling: 50 });
    const status = await page.evaluate(() => window.ziprun.status);
    assert.equal(status.failure, fault.kind);
    const shown = await page.evaluate(() => ({
      text: document.getElementById("message").innerText,
      retry: getComputedStyle(document.getElementById("retry")).display !== "none",
    }));
    assert.doesNotMatch(shown.text, kRawText, "no engine or network text on screen");
    assert.ok(shown.retry, "a retry button");
    await Promise.all([page.waitForNavigation(), page.click("#retry")]);
    await waitFor(page, levelShown, kLoadMs, "the level after the retry");
    await context.close();
  });
}

test("a WebGL context taken away by the browser comes back and play goes on", async () => {
  const { page, errors, context } = await session.openPage();
  let status = await waitFor(page, levelShown, kLoadMs, "the level");
  await page.evaluate(() => {
    window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  status = await waitFor(page, (s) => s.contextLost, kLoadMs, "the loss to be seen");
  const framesWhileLost = status.frames;
  await page.evaluate(() => window.loseContext.restoreContext());
  status = await waitFor(page, (s) => !s.contextLost && s.contextRestores === 1, kLoadMs, "the context back");
  status = await waitFor(page, `(s) => s.frames > ${framesWhileLost + 10}`, kLoadMs, "steps after the restore");
  const picture = await canvasPicture(page);
  assert.ok(picture.colours > 40, `a picture again, not a blank screen (${picture.colours} colours)`);
  const [r, , b] = picture.sky;
  assert.ok(b > r + 20 && b > 150, `the sky is drawn again: ${picture.sky}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the module's runtime adds no names to the page's globals beyond its factory", async () => {
  const { page, errors, context } = await session.openPage();
  await waitFor(page, levelShown, kLoadMs, "the level");
  const added = await page.evaluate(() => {
    const plain = document.createElement("iframe");
    document.body.appendChild(plain);
    const known = new Set(Object.getOwnPropertyNames(plain.contentWindow));
    return Object.getOwnPropertyNames(window).filter((name) => !known.has(name) && !/^\d+$/.test(name)).sort();
  });
  // puppeteer's own query helpers aside
  assert.deepEqual(added.filter((name) => !/ariaQuerySelector/.test(name)), ["createZiprun", "ziprun"]);
  assert.deepEqual(errors, []);
  await context.close();
});
