// Writes the page's service worker: node offline.mjs TEMPLATE DIR fills TEMPLATE (sw.js) with the content
// hash of every file of the page in DIR and writes DIR/sw.js. Run after every build of the page.
import { createHash } from "node:crypto";
import { readdir, readFile, writeFile } from "node:fs/promises";
import { join, relative } from "node:path";

async function pageFiles(directory, root = directory) {
  const found = [];
  for (const entry of await readdir(directory, { withFileTypes: true })) {
    const path = join(directory, entry.name);
    if (entry.isDirectory()) found.push(...(await pageFiles(path, root)));
    else if (relative(root, path) !== "sw.js") found.push(relative(root, path));
  }
  return found.sort();
}

const [template, directory] = process.argv.slice(2);
if (!template || !directory) {
  console.error("usage: node offline.mjs TEMPLATE DIR");
  process.exit(2);
}
const files = {};
for (const name of await pageFiles(directory))
  files[name] = createHash("sha256").update(await readFile(join(directory, name))).digest("hex");
const build = createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
const source = (await readFile(template, "utf8"))
  .replace(/^const files = \{\}; \/\/ FILES$/m, `const files = ${JSON.stringify(files)};`)
  .replace(/^const build = ""; \/\/ BUILD$/m, `const build = "${build}";`);
if (!source.includes(build)) throw new Error(`${template} has no lines to fill in`);
await writeFile(join(directory, "sw.js"), source);
console.log(`service worker for build ${build}: ${Object.keys(files).length} files`);
