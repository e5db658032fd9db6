// Serves the built page on localhost: node serve.mjs DIR [PORT]. Files go out gzip-compressed when the
// browser accepts it, as a web host would send them. Port 0 picks a free port; the address is printed.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

export function startServer(directory, port = 0) {
  const root = resolve(directory);
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
      const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end("outside the page");
        return;
      }
      const info = await stat(file);
      let body = await readFile(file);
      const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        const key = file + ":" + info.mtimeMs;
        if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
        body = compressed.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end("not found");
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [directory, port] = process.argv.slice(2);
  if (!directory) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await startServer(directory, Number(port || 8080));
  console.log(`serving ${resolve(directory)} at http://localhost:${server.address().port}/`);
}
