// The shop on the web page: the bot buys an upgrade before the level through the shop's
// buttons, the purchase (money left and tier) is in the browser's storage at once, and a
// reloaded page plays with it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, waitFor, levelShown, kLoadMs } from "./harness.mjs";

const session = useBrowser();

// Seeds the progress once per browser context: a reload keeps what the game stored.
const seedOnce = () => {
  if (!localStorage.getItem("ziprun.progress"))
    localStorage.setItem("ziprun.progress", JSON.stringify({ Level: 1, Money: 30 }));
};

test("an upgrade bought in the shop is stored with the money left and kept across a reload", async () => {
  const { page, errors, context } = await session.openPage("?autoplay", { before: seedOnce });
  const playing = await waitFor(page, (s) => s.scene === "Level1" && s.playing, kLoadMs, "Level1 in play");
  assert.deepEqual(playing.upgrades, [0, 0, 1], "the cheapest upgrade, bullet speed, is bought");
  assert.equal(playing.money, 22);
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("ziprun.progress")));
  assert.equal(stored.UpgradeBulletSpeed, 1);
  assert.equal(stored.Money, 22);
  await page.close();

  const reloaded = await session.openPage("", { context, before: seedOnce });
  const shown = await waitFor(reloaded.page, levelShown, kLoadMs, "the start screen again");
  assert.deepEqual(shown.upgrades, [0, 0, 1]);
  assert.equal(shown.money, 22);
  assert.deepEqual([...errors, ...reloaded.errors], []);
  await context.close();
});
