// The README's download table against the built page: every figure within 5% of the build's.
//
//   node sizes.test.mjs [--page DIR]
import { readFile } from "node:fs/promises";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { kib, measure, table } from "../../app/web/sizes.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const at = process.argv.indexOf("--page");
const pageDir = resolve(at > 0 ? process.argv[at + 1] : `${root}/build/web`);
const tolerance = 0.05;

/// The README's rows "| label | 1,234 KiB | 567 KiB |", by label, in bytes.
function readmeRows(text) {
  const rows = new Map();
  for (const match of text.matchAll(/^\| (.+?) \| ([\d,]+) KiB \| ([\d,]+) KiB \|$/gm)) {
    const number = (figure) => Number(figure.replaceAll(",", "")) * 1024;
    rows.set(match[1], { bytes: number(match[2]), gzip: number(match[3]) });
  }
  return rows;
}

const claimed = readmeRows(await readFile(`${root}/README.md`, "utf8"));
const built = await measure(pageDir);
const failures = [];
for (const row of built) {
  const said = claimed.get(row.label);
  if (!said) {
    failures.push(`the README's download table has no row ${row.label}`);
    continue;
  }
  for (const [column, name] of [["bytes", "size"], ["gzip", "gzip"]]) {
    const off = Math.abs(said[column] - row[column]) / Math.max(row[column], 1);
    const line = `${row.label} ${name}: README ${kib(said[column])}, build ${kib(row[column])}`;
    console.log(`${off > tolerance ? "FAIL" : "ok  "} ${line}`);
    if (off > tolerance) failures.push(`${line} (${(off * 100).toFixed(1)}% apart)`);
  }
}
if (failures.length) {
  console.error(`The README's download sizes are more than 5% off the build's:\n  ${failures.join("\n  ")}\n` +
    "Whoever changes the download updates the table in README.md; scripts/web prints it:\n" + table(built));
  process.exit(1);
}
console.log("README download sizes match the build");
