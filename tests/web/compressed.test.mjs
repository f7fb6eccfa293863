// The site's precompressed copies: every compressible file that the page or its offline
// worker downloads (build.json's list, the level scenes the worker keeps, the worker
// itself) is answered by `ziprun serve` from its brotli or gzip copy, whose bytes unpack
// to the file's own. Prints the level scenes' download size raw and compressed.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { get } from "node:http";
import { extname, join } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { serveSite, site } from "./harness.mjs";

const kCompressible = [".html", ".js", ".wasm", ".data", ".json", ".svg", ".webmanifest", ".css"];
const kCodings = [
  { accept: "br", coding: "br", unpack: brotliDecompressSync },
  { accept: "gzip", coding: "gzip", unpack: gunzipSync },
];

const build = JSON.parse(readFileSync(join(site, "build.json"), "utf8"));
const worker = readFileSync(join(site, "sw.js"), "utf8");
const scenes = JSON.parse(/const kScenes = (\[[^\]]*\])/.exec(worker)[1].replace(/, \]$/, "]"));
const downloaded = [...build.site, ...scenes, "sw.js"].filter((name) => kCompressible.includes(extname(name)));

let served;
before(async () => { served = await serveSite(site); });
after(() => served?.server.close());

// The answer's status, headers and body as sent (not unpacked).
function fetchRaw(path, accept) {
  const { port } = new URL(served.url);
  return new Promise((done, fail) => {
    get({ host: "127.0.0.1", port, path: "/" + path, headers: { "Accept-Encoding": accept } }, (answer) => {
      const chunks = [];
      answer.on("data", (chunk) => chunks.push(chunk));
      answer.on("end", () => done({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    }).on("error", fail);
  });
}

test("every compressible file the page and its worker download comes compressed, and unpacks to itself", async () => {
  assert.ok(scenes.some((name) => /^scenes\/Level1\.json$/.test(name)), "the worker keeps the level scenes");
  assert.ok(downloaded.includes("sw.js") && downloaded.includes("index.html"));
  for (const name of downloaded) {
    const raw = readFileSync(join(site, name));
    for (const { accept, coding, unpack } of kCodings) {
      const answer = await fetchRaw(name, accept);
      assert.equal(answer.status, 200, `${name} (${accept})`);
      assert.equal(answer.headers["content-encoding"], coding, `${name} (${accept})`);
      assert.ok(unpack(answer.body).equals(raw), `${name} (${accept}) unpacks to the file`);
    }
  }
});

test("figures: the level scenes' download, raw and compressed", async () => {
  let raw = 0, brotli = 0;
  for (const name of scenes) {
    raw += readFileSync(join(site, name)).length;
    brotli += (await fetchRaw(name, "br")).body.length;
  }
  const kib = (n) => (n / 1024).toFixed(0);
  console.log(`figure: ${scenes.length} scenes ${kib(raw)} KiB raw, sent as ${kib(brotli)} KiB brotli`);
  assert.ok(brotli < raw);
});
