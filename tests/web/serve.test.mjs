// The site through `ziprun serve`: compressed copies with their types and cache headers,
// and a phone session's service records arriving in the desktop's event log, where
// `ziprun events` shows them, marked with the phone's advertising id and session.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { get } from "node:http";
import { join } from "node:path";
import { kLoadMs, kPlayMs, site, useBrowser, waitFor, ziprun } from "./harness.mjs";

const session = useBrowser();
const build = JSON.parse(readFileSync(join(site, "build.json"), "utf8"));

test("the server sends the brotli or gzip copy with the type, and cache headers by name", async () => {
  const module = build.files["ziprun.wasm"];
  for (const [accept, coding] of [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["identity", null]]) {
    const answer = await fetch(session.url + module, { headers: { "Accept-Encoding": accept } });
    assert.equal(answer.status, 200, accept);
    assert.equal(answer.headers.get("content-type"), "application/wasm");
    assert.equal(answer.headers.get("content-encoding"), coding, accept);
    assert.equal(answer.headers.get("cache-control"), "public, max-age=31536000, immutable");
    await answer.arrayBuffer();
  }
  const page = await fetch(session.url, { headers: { "Accept-Encoding": "br" } });
  assert.equal(page.headers.get("cache-control"), "no-cache");
  assert.equal(page.headers.get("server-timing"), "ziprun-events");
  assert.ok((await page.text()).includes(build.files["ziprun.js"]), "the page names this build's script");
  const again = await fetch(session.url, { headers: { "If-None-Match": page.headers.get("etag"), "Accept-Encoding": "br" } });
  assert.equal(again.status, 304);
  // A raw request line, as a browser's URL parser would never send it.
  const outside = await new Promise((done, fail) =>
    get({ host: "127.0.0.1", port: new URL(session.url).port, path: "/../build.json" }, (answer) => {
      answer.resume();
      done(answer.statusCode);
    }).on("error", fail));
  assert.equal(outside, 403);
});

test("the page downloads the compressed module and data without a console error", async () => {
  const { page, errors, context } = await session.openPage();
  await waitFor(page, (s) => s.loaded && s.frames > 3, kLoadMs, "the first frames");
  const sizes = await page.evaluate(() => performance.getEntriesByType("resource").map(
    (e) => ({ name: e.name.split("/").pop(), sent: e.encodedBodySize, size: e.decodedBodySize })));
  for (const name of [build.files["ziprun.wasm"], build.files["ziprun.data"]]) {
    const entry = sizes.find((e) => e.name === name);
    assert.ok(entry, `${name} was downloaded`);
    assert.ok(entry.sent < 0.6 * entry.size, `${name}: ${entry.sent} bytes sent for ${entry.size}`);
    console.log(`figure: ${name} ${(entry.size / 1024).toFixed(0)} KiB sent as ${(entry.sent / 1024).toFixed(0)} KiB`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

function eventsShown() {
  return JSON.parse(execFileSync(ziprun, ["events", "--json", "--data-dir", session.dataDir], { encoding: "utf8" }));
}

test("a phone session's events reach the desktop's event log, shown by `ziprun events`", async () => {
  const { page, errors, context } = await session.openPage("?autoplay");
  await waitFor(page, (s) => s.ended && s.ended.length > 0, kPlayMs, "Level1 to end");
  const id = await page.evaluate(() => localStorage.getItem("ziprun.advertising-id"));
  assert.ok(id, "the page keeps an advertising id");
  // The level's end went out with the next batch, or with the beacon when the page closes.
  await page.close({ runBeforeUnload: true });
  let records = [];
  for (let look = 0; look < 600; ++look) {
    records = eventsShown().filter((r) => r.values.device && r.values.device.advertisingId === id);
    if (records.some((r) => r.call === "progression" && r.values.status === "complete")) break;
    await new Promise((done) => setImmediate(done));
  }
  const progression = records.filter((r) => r.call === "progression").map((r) => r.values.status);
  assert.deepEqual(progression.slice(0, 2), ["start", "complete"], JSON.stringify(records.slice(-5)));
  assert.ok(records.some((r) => r.service === "analytics" && r.call === "initialize"), "the start-up is reported too");
  assert.equal(new Set(records.map((r) => r.values.device.session)).size, 1, "one page, one session");
  const table = execFileSync(ziprun, ["events", "--service", "analytics", "--data-dir", session.dataDir], { encoding: "utf8" });
  assert.match(table, /progression .*"status":"complete"/);
  assert.deepEqual(errors, []);
  await context.close();
});
