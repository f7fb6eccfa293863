// A page that its offline worker answers, with the server gone, still reports: its event
// batches wait (each failed send waits longer) and reach the event log of the server once
// it is back, as a page fetched from the network does.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { kLoadMs, kPlayMs, launch, levelShown, phone, serveSite, site, waitFor, ziprun } from "./harness.mjs";

const isEvents = (url) => new URL(url).pathname === "/events";

function recordsIn(dataDir) {
  return JSON.parse(execFileSync(ziprun, ["events", "--json", "--data-dir", dataDir], { encoding: "utf8" }));
}

test("a page answered by the offline worker sends its events once the server is back", async () => {
  let { server, url } = await serveSite(site);
  const port = Number(new URL(url).port);
  const browser = await launch();
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.goto(url);
    await waitFor(page, levelShown, kLoadMs, "the level on the first visit");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.close();

    await page.goto(url); // nobody serves: the worker answers from its copy
    await waitFor(page, levelShown, kLoadMs, "the level from the offline copy");
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the worker answered the page");
    const failed = await new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error("the page never tried to send its events")), kLoadMs);
      page.on("requestfailed", (request) => {
        if (isEvents(request.url())) { clearTimeout(timer); done(request); }
      });
    });
    assert.equal(failed.method(), "POST");

    let dataDir;
    ({ server, dataDir } = await serveSite(site, { port }));
    const answer = await page.waitForResponse((response) => isEvents(response.url()), { timeout: kPlayMs });
    assert.equal(answer.status(), 204, "the batch is taken");
    const id = await page.evaluate(() => localStorage.getItem("ziprun.advertising-id"));
    const records = recordsIn(dataDir).filter((r) => r.values.device && r.values.device.advertisingId === id);
    assert.ok(records.some((r) => r.service === "analytics" && r.call === "initialize"),
              "the start-up of the page from the offline copy is in the log: " + JSON.stringify(records.slice(0, 3)));
  } finally {
    await browser.close();
    await server.close();
  }
});
