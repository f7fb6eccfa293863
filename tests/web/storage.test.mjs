// The saved progress in the browser's storage (tests/web/harness.mjs): each key is read on
// its own, only an item that is not a JSON object is damage and is kept aside without
// overwriting an earlier copy, and a storage that refuses writes plays with what it read
// and leaves the stored item as it was.
import { test } from "node:test";
import assert from "node:assert/strict";
import { kLoadMs, levelShown, useBrowser, waitFor } from "./harness.mjs";

const session = useBrowser();
const kItem = "ziprun.progress";
const kDamaged = "ziprun.progress.damaged";

// A script run before the page's own: the given items stored, console lines recorded, and
// with `refuse` every later write refused as a full quota refuses it.
function arrange(items, refuse = false) {
  return `(() => {
    if (!sessionStorage.getItem("arranged")) {
      sessionStorage.setItem("arranged", "1");
      for (const [key, value] of Object.entries(${JSON.stringify(items)})) localStorage.setItem(key, value);
    }
    window.logged = [];
    for (const level of ["log", "warn", "error"]) {
      const original = console[level].bind(console);
      console[level] = (...args) => { window.logged.push(args.join(" ")); original(...args); };
    }
    if (${refuse})
      Storage.prototype.setItem = function () { throw new DOMException("the quota has been exceeded", "QuotaExceededError"); };
  })()`;
}

const storedItems = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
const loggedWith = async (page, text) => (await page.evaluate(() => window.logged)).filter((l) => l.includes(text));

test("a storage that refuses writes from the start plays with the saved level and money and keeps the item", async () => {
  const saved = JSON.stringify({ Level: 3, Money: 120 });
  const { page, context } = await session.openPage("", { before: arrange({ [kItem]: saved }, true) });
  const status = await waitFor(page, levelShown, kLoadMs, "the level");
  assert.equal(status.scene, "Level3");
  assert.equal(status.level, 3);
  assert.equal(status.money, 120);
  assert.equal((await storedItems(page))[kItem], saved);
  assert.equal((await loggedWith(page, "keeps its progress in memory only")).length, 1, "said once");
  await context.close();
});

test("a whole-number float and an unknown key are read, not damage, and stay in the item", async () => {
  const saved = '{"Level":2,"Money":50.0,"Skin":"red"}';
  const { page, context } = await session.openPage("", { before: arrange({ [kItem]: saved }) });
  const status = await waitFor(page, levelShown, kLoadMs, "the level");
  assert.equal(status.scene, "Level2");
  assert.equal(status.level, 2);
  assert.equal(status.money, 50);
  const items = await storedItems(page);
  assert.equal(items[kDamaged], undefined);
  assert.equal(JSON.parse(items[kItem]).Skin, "red");
  await context.close();
});

test("an item that is not a JSON object is kept aside beside an earlier damaged copy, and play starts afresh", async () => {
  const { page, context } = await session.openPage("", {
    before: arrange({ [kItem]: "{not json", [kDamaged]: "an earlier damage" }),
  });
  const status = await waitFor(page, levelShown, kLoadMs, "the level");
  assert.equal(status.level, 1);
  const items = await storedItems(page);
  assert.equal(items[kDamaged], "an earlier damage");
  assert.equal(items[kDamaged + ".2"], "{not json");
  assert.equal(JSON.parse(items[kItem]).Level, 1, "a fresh item");
  await context.close();
});
