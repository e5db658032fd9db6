// The download of the page, as the README's table shows it: node sizes.mjs DIR prints, for the game's
// code (index.wasm, index.js), its data (index.data) and the page's own files (everything else), the size
// on disk and gzip -9 (as serve.mjs sends it), in KiB.
import { readdir, readFile } from "node:fs/promises";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";

/// The rows of the table, each with the files it counts; the page's files come last, then "all".
export const groups = [
  { label: "`index.wasm`", take: (name) => name === "index.wasm" },
  { label: "`index.data`", take: (name) => name === "index.data" },
  { label: "`index.js`", take: (name) => name === "index.js" },
];
const pageLabel = "`index.html` and the page's other files";

async function allFiles(directory, root = directory) {
  const found = [];
  for (const entry of await readdir(directory, { withFileTypes: true })) {
    const path = join(directory, entry.name);
    if (entry.isDirectory()) found.push(...(await allFiles(path, root)));
    else found.push(relative(root, path));
  }
  return found.sort();
}

/// Rows of { label, files, bytes, gzip } for the page in `directory`, ending with the total ("all").
export async function measure(directory) {
  const rows = [...groups.map((group) => ({ ...group, files: [] })), { label: pageLabel, files: [] }];
  for (const name of await allFiles(directory)) {
    const row = rows.find((candidate) => candidate.take && candidate.take(name)) || rows[rows.length - 1];
    row.files.push(name);
  }
  const total = { label: "all", files: [], bytes: 0, gzip: 0 };
  for (const row of rows) {
    row.bytes = 0;
    row.gzip = 0;
    for (const name of row.files) {
      const body = await readFile(join(directory, name));
      row.bytes += body.length;
      row.gzip += gzipSync(body, { level: 9 }).length;
    }
    total.files.push(...row.files);
    total.bytes += row.bytes;
    total.gzip += row.gzip;
  }
  return [...rows, total];
}

export const kib = (bytes) => `${Math.round(bytes / 1024).toLocaleString("en-US")} KiB`;

/// The table in the README's Markdown form.
export function table(rows) {
  return ["| file | size | gzip |", "| --- | --- | --- |",
    ...rows.map((row) => `| ${row.label} | ${kib(row.bytes)} | ${kib(row.gzip)} |`)].join("\n");
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const directory = process.argv[2];
  if (!directory) {
    console.error("usage: node sizes.mjs DIR");
    process.exit(2);
  }
  console.log(table(await measure(directory)));
}
