// A small static file server for the web site: `node scripts/serve-site.mjs DIR [--host ADDR]
// [--port N]`. It serves only files inside DIR (no listing, no path outside it), with the
// types a browser needs for WebAssembly, compressed (brotli or gzip, as the request accepts;
// each file compressed once and kept while it is unchanged), and prints the address to
// open. Port 0 picks a free one. Imported by the browser tests, which start it on 127.0.0.1.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".svg": "image/svg+xml",
  ".png": "image/png", ".json": "application/json", ".webmanifest": "application/manifest+json",
};

const compressed = new Map(); // "br:path" -> { mtimeMs, body }
function compress(file, info, body, encoding) {
  const key = encoding + ":" + file;
  const kept = compressed.get(key);
  if (kept && kept.mtimeMs === info.mtimeMs && kept.size === info.size) return kept.body;
  const packed = encoding === "br"
    ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }) : gzipSync(body, { level: 9 });
  compressed.set(key, { mtimeMs: info.mtimeMs, size: info.size, body: packed });
  return packed;
}

function encodingFor(request, file) {
  if ([".png"].includes(extname(file))) return null; // already compressed
  const accepted = String(request.headers["accept-encoding"] || "");
  return /\bbr\b/.test(accepted) ? "br" : /\bgzip\b/.test(accepted) ? "gzip" : null;
}

async function answer(root, request, response) {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const info = await stat(file);
    if (!info.isFile()) throw new Error("not a file");
    const encoding = encodingFor(request, file);
    const raw = await readFile(file);
    const body = encoding ? compress(file, info, raw, encoding) : raw;
    const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
                      "Content-Length": body.length, "Cache-Control": "no-cache", "Vary": "Accept-Encoding" };
    if (encoding) headers["Content-Encoding"] = encoding;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
}

// Resolves to { server, url } once listening.
export function serveSite(dir, host = "127.0.0.1", port = 0) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => response.writeHead(500).end());
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => {
      const shown = host.includes(":") ? `[${host}]` : host;
      done({ server, url: `http://${shown}:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args.splice(at, 2)[1] : fallback;
  };
  const host = option("--host", "127.0.0.1");
  const port = Number(option("--port", "8080"));
  const dir = args[0];
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: serve-site.mjs DIR [--host ADDR] [--port N]");
    process.exit(2);
  }
  const { url } = await serveSite(dir, host, port);
  console.log(`ziprun: serving ${resolve(dir)} at ${url} (Ctrl+C stops)`);
}
