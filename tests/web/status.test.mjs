// The page's status object as a publisher and the tests read it: the levels that ended,
// the SDK layer's test group and the events its stand-ins recorded, and the ?debug overlay.
import { test } from "node:test";
import assert from "node:assert/strict";
import { kLoadMs, kPlayMs, levelShown, useBrowser, waitFor } from "./harness.mjs";

const session = useBrowser();

// Animation frames held back past the stepper's cap: every picture then runs several game
// steps, as on a loaded phone, so a level's panel can come and go inside one picture.
const kSlowPictureMs = 110;
const slowPictures = `(() => {
  const next = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => setTimeout(() => next(callback), ${kSlowPictureMs});
})()`;

// Three levels in a row, so the ends fall at different places within their pictures.
test("a level that ends inside a picture of several steps is still listed as ended", async () => {
  const { page, errors, context } = await session.openPage("?autoplay", { before: slowPictures });
  await waitFor(page, (s) => s.scene === "Level1", kLoadMs, "Level1");
  const status = await waitFor(page, (s) => s.scene === "Level4" && s.frames > 0, 3 * kPlayMs, "the bot to win three levels");
  assert.ok(status.frames > status.pictures * 2, `several steps a picture (${status.frames} in ${status.pictures})`);
  assert.deepEqual(status.ended.filter((end) => end.endsWith(":won")), ["Level1:won", "Level2:won", "Level3:won"]);
  assert.deepEqual(errors, []);
  await context.close();
});

// What a publisher checks on a phone: the install's test group, and that level start and
// completion reach the analytics stand-in, in the status and in the ?debug overlay.
test("the status and the ?debug overlay show the test group and the SDK layer's events", async () => {
  const { page, errors, context } = await session.openPage("?autoplay&debug");
  // The condition runs in the page, so it is written out for each status it waits for.
  const progression = (what) => `(s) => s.events.some((e) => e.service === "analytics" && e.call === "progression" &&
    e.values.status === "${what}" && e.values.progression1 === "Level_1")`;
  let status = await waitFor(page, `(s) => s.group !== undefined && (${progression("start")})(s)`, kLoadMs,
                             "Level1's start reported");
  assert.ok(Number.isInteger(status.group) && status.group >= 0, `a test group (${status.group})`);
  const dimension = status.events.find((e) => e.service === "analytics" && e.call === "customDimension");
  assert.equal(dimension.values.value, String(status.group), "the analytics dimension carries the group");
  const sequences = status.events.map((e) => e.sequence);
  assert.deepEqual(sequences, [...sequences].sort((a, b) => a - b), "events in the order they were recorded");
  assert.equal(new Set(sequences).size, sequences.length, "each record once");
  assert.equal(status.eventCount, status.events.length);
  const overlay = await page.$eval("#debug", (box) => ({ shown: getComputedStyle(box).display !== "none",
                                                         text: box.textContent }));
  assert.ok(overlay.shown);
  assert.match(overlay.text, new RegExp(`^group ${status.group} · \\d+ events`));
  assert.match(overlay.text, /analytics progression \{[^\n]*"progression1":"Level_1","status":"start"\}/);
  status = await waitFor(page, progression("complete"), kPlayMs, "Level1's completion reported");
  assert.match(await page.$eval("#debug", (box) => box.textContent), /"status":"complete"/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("without ?debug no overlay is shown", async () => {
  const { page, errors, context } = await session.openPage();
  await waitFor(page, levelShown, kLoadMs, "the level");
  assert.equal(await page.$eval("#debug", (box) => getComputedStyle(box).display), "none");
  assert.deepEqual(errors, []);
  await context.close();
});
