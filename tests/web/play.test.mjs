// Plays the web build in headless Chromium the way a phone player does: the page loads behind its cover,
// the menu comes up, a second tab waits while the first plays, a tap on the start button, a path drawn
// with the finger, a screenshot; then the first tab is closed and the second must start from the progress
// the game saved, and again after a reload. Then it measures the frame time on the largest level, and
// checks the installable app: its manifest, its service worker, and play offline after one visit.
//
//   node play.test.mjs [--page DIR] [--out DIR] [--chromium PATH] [--render-scale S]
//
// DIR defaults to build/web; screenshots and the measurements go to --out (default build/web-test).
// --render-scale gives the page the scale to draw the world at while the frames are measured (by default
// the page chooses it).
import { mkdir, writeFile } from "node:fs/promises";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { startServer } from "../../app/web/serve.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const argument = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 && process.argv[at + 1] ? process.argv[at + 1] : fallback;
};
const pageDir = resolve(argument("--page", `${root}/build/web`));
const outDir = resolve(argument("--out", `${root}/build/web-test`));
const renderScale = argument("--render-scale", "");

/// The browser on PATH (or given), since players' machines keep it in different places.
function findChromium() {
  const given = argument("--chromium", process.env.CHROMIUM);
  if (given) return given;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH; give one with --chromium PATH or CHROMIUM=PATH");
}

// A phone in portrait, 360 x 640 points at a device-pixel ratio of 2: its pixels are the screens' 720 x 1280
// reference layout, so a point of the layout is a point of the page whatever way the canvas scales it.
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// The frames are measured on a larger phone's page, 390 x 844 points (at the same pixel ratio).
const largePhone = { width: 390, height: 844 };
// Where the screens put things, on their 720 x 1280 reference layout.
const reference = { width: 720, height: 1280 };
const startButton = { x: 360, y: 1100 };
const saveFile = "/persistent/Bendrun/bendrun/SaveData";
const settingsFile = "/persistent/Bendrun/bendrun/Settings";
// The menu's gear (bottom-left corner), and on its panel the music switch and the close button.
const settingsButton = { x: 72, y: 1208 };
const musicToggle = { x: 360, y: 660 };
const settingsClose = { x: 360, y: 890 };

const failures = [];
function check(condition, message) {
  if (!condition) failures.push(message);
  console.log(`${condition ? "ok  " : "FAIL"} ${message}`);
  return condition;
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // No background traffic: the page is all the browser needs to reach.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}

/// Opens the page in a new tab; its console lines are kept in `page.lines`, the paths it requested in
/// `page.requested`.
async function openTab(context, url) {
  const page = await context.newPage();
  page.lines = [];
  page.requested = [];
  page.on("console", (line) => page.lines.push(line.text()));
  page.on("pageerror", (error) => page.lines.push(`page error: ${error.message}`));
  page.on("request", (request) => page.requested.push(new URL(request.url()).pathname));
  await page.goto(url);
  return page;
}

const started = (page) => page.waitForFunction(() => window.Module && Module.started, null, { timeout: 90000 });

/// Opens the page and waits for the game's first frame.
async function open(context, url) {
  const page = await openTab(context, url);
  await started(page);
  return page;
}

/// A point of the reference layout in page points.
async function pagePoint(page, point) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (point.x / reference.width) * box.width, y: box.y + (point.y / reference.height) * box.height };
}

/// Real touch events through the browser's input pipeline, as a finger makes them.
async function touch(page, type, point) {
  const session = page.touchSession ??= await page.context().newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4 }],
  });
}

async function tap(page, point) {
  const at = await pagePoint(page, point);
  await touch(page, "touchStart", at);
  await page.waitForTimeout(80);
  await touch(page, "touchEnd", at);
}

/// Drags from `from` to `to` in `steps` moves, one per frame or so; `whileDown` runs before the lift.
async function drag(page, from, to, steps, whileDown) {
  const start = await pagePoint(page, from);
  const end = await pagePoint(page, to);
  await touch(page, "touchStart", start);
  for (let step = 1; step <= steps; ++step) {
    await page.waitForTimeout(30);
    const t = step / steps;
    await touch(page, "touchMove", { x: start.x + (end.x - start.x) * t, y: start.y + (end.y - start.y) * t });
  }
  if (whileDown) await whileDown();
  await touch(page, "touchEnd", end);
}

/// Plays the first level as a player wins it, from the menu; true once the game has saved at its end.
/// `whileDrawing` runs while the finger is down on the second path.
async function playFirstLevel(page, whileDrawing) {
  // The menu takes taps a little after it shows.
  await page.waitForTimeout(1500);
  const savesBefore = await page.evaluate(() => Module.persistedCount);
  await tap(page, startButton);
  // The camera's start move, then the first level's two paths: straight ahead, then bent far to the right
  // (the drags the autoplay player wins it with), each once the crowd stands ready again.
  await page.waitForTimeout(1200);
  await drag(page, { x: 360, y: 780 }, { x: 360, y: 720 }, 4);
  await page.waitForTimeout(7000);
  await drag(page, { x: 90, y: 780 }, { x: 630, y: 780 }, 24, whileDrawing);
  // The crowd runs the path; the game saves when the level is over.
  return page.waitForFunction((count) => Module.persistedCount > count, savesBefore, { timeout: 40000 })
    .then(() => true, () => false);
}

/// An installable app: the manifest as the browser reads it, with its icons and the favicon, and the
/// service worker active and in control after the first load. Returns the page.
async function checkInstallable(context, url) {
  const page = await open(context, url);
  const session = await context.newCDPSession(page);
  const manifest = await session.send("Page.getAppManifest");
  const app = JSON.parse(manifest.data || "{}");
  check(manifest.errors.length === 0 && app.name === "Bendrun" && app.display === "fullscreen" &&
    app.orientation === "portrait" && /^#[0-9a-f]{6}$/i.test(app.theme_color || ""),
    `the web app manifest is valid: name, full screen, portrait, theme colour (${manifest.errors.map((e) => e.message).join("; ") || "no errors"})`);
  const links = await page.evaluate(() => [...document.querySelectorAll("link[rel=icon]")].map((link) => link.href));
  const pictures = [...(app.icons || []).map((icon) => new URL(icon.src, manifest.url).href), ...links];
  const sizes = await page.evaluate((sources) => Promise.all(sources.map(async (source) => {
    const response = await fetch(source);
    const picture = await createImageBitmap(await response.blob());
    return `${picture.width}x${picture.height}`;
  })), pictures);
  const declared = [...(app.icons || []).map((icon) => icon.sizes), ...links.map(() => "32x32")];
  check(sizes.length >= 3 && sizes.every((size, index) => size === declared[index]) &&
    ["192x192", "512x512"].every((size) => sizes.includes(size)),
    `the manifest's icons and the favicon load at their sizes (${sizes.join(", ")})`);
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    // Ready comes with the active worker, which may still be activating (clearing old caches).
    const active = registration.active;
    if (active.state === "activating")
      await new Promise((done) => active.addEventListener("statechange", done, { once: true }));
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
    return { state: registration.active.state, caches: await caches.keys() };
  });
  check(worker.state === "activated" && worker.caches.length === 1 && worker.caches[0].startsWith("bendrun-"),
    `the service worker is active and controls the page after the first load, with one cache (${worker.caches})`);
  return page;
}

/// Reloads the page and waits for its first frame, with the console lines of the new load only.
async function reload(page) {
  page.lines.length = 0;
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.started, null, { timeout: 90000 });
}

const readFile = (page, path) =>
  page.evaluate((file) => (FS.analyzePath(file).exists ? FS.readFile(file, { encoding: "utf8" }) : null), path);
const readSave = (page) => readFile(page, saveFile);
const readSettings = async (page) => {
  const text = await readFile(page, settingsFile);
  return text && JSON.parse(text.replace(/^\uFEFF/, ""));
};

/// The state of the page's Web Audio context ("suspended" until a tap resumes it), or "none".
const audioState = (page) =>
  page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));

/// The progress the game read at start-up, from its "game data: ..." line.
const progressLine = (page) => page.lines.find((line) => line.startsWith("game data:"));

/// Frames the game runs in `milliseconds`.
const framesIn = (page, milliseconds) =>
  page.evaluate((milliseconds) => new Promise((done) => {
    const start = Browser.mainLoop.currentFrameNumber;
    setTimeout(() => done(Browser.mainLoop.currentFrameNumber - start), milliseconds);
  }), milliseconds);

/// Makes the page look hidden or shown to the scripts in it, as switching tabs does.
const setHidden = (page, hidden) =>
  page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

/// Over `seconds`: the intervals between the animation frames that ran the game (what a player sees, in
/// milliseconds, median and 95th percentile) and the time the game's frame function took in them.
async function measureFrames(page, seconds) {
  return page.evaluate(async (seconds) => {
    const loop = Browser.mainLoop;
    const original = loop.runIter;
    const times = [];
    const starts = [];
    loop.runIter = function (func) {
      const begin = performance.now();
      starts.push(begin);
      const result = original.call(this, func);
      times.push(performance.now() - begin);
      return result;
    };
    await new Promise((done) => setTimeout(done, seconds * 1000));
    loop.runIter = original;
    const intervals = starts.slice(1).map((start, i) => start - starts[i]);
    const sorted = (values) => values.slice().sort((a, b) => a - b);
    const at = (values, fraction) => values[Math.min(values.length - 1, Math.floor(values.length * fraction))];
    const frameTimes = sorted(times);
    const gaps = sorted(intervals);
    const mean = frameTimes.reduce((sum, time) => sum + time, 0) / frameTimes.length;
    return { frames: times.length, perSecond: times.length / seconds, meanMs: mean, medianMs: at(frameTimes, 0.5),
      p95Ms: at(frameTimes, 0.95), worstMs: frameTimes[frameTimes.length - 1],
      intervalMedianMs: at(gaps, 0.5), intervalP95Ms: at(gaps, 0.95) };
  }, seconds);
}

await mkdir(outDir, { recursive: true });
const server = await startServer(pageDir, 0);
const url = `http://localhost:${server.address().port}/`;
const browser = await launch();
let result = {};
try {
  const context = await browser.newContext(phone);

  // First visit: nothing saved yet.
  let page = await open(context, url);
  check(await page.locator("#cover").evaluate((cover) => cover.classList.contains("gone")),
    "the loading cover is gone once the first frame is drawn");
  const canvas = await page.locator("#canvas").evaluate((element) => ({
    width: element.width, height: element.height, css: element.getBoundingClientRect() }));
  check(canvas.height > canvas.width, `the canvas is portrait (${canvas.width} x ${canvas.height})`);
  check(Math.abs(canvas.width - canvas.css.width * phone.deviceScaleFactor) <= 1 &&
    Math.abs(canvas.height - canvas.css.height * phone.deviceScaleFactor) <= 1,
    "the canvas is drawn at the device-pixel ratio");
  check(Math.abs(canvas.css.height - phone.viewport.height) <= 1, "the canvas fills the page's height");
  check(await readSave(page) === null, "a fresh browser has no saved progress");

  // A hidden tab runs no frames, and the game goes on when it is back.
  await setHidden(page, true);
  await page.waitForTimeout(100);
  const whileHidden = await framesIn(page, 700);
  await setHidden(page, false);
  const whenBack = await framesIn(page, 700);
  check(whileHidden === 0 && whenBack > 0, `no frames while hidden (${whileHidden}), frames again when shown (${whenBack})`);

  // The menu takes taps a little after it shows. The first tap, on the gear, resumes the page's audio; the
  // panel's music switch is written to IndexedDB at once, and closing the panel gives the menu back.
  await page.waitForTimeout(1500);
  // Headless chromium lets audio start untouched; a phone's browser holds it suspended until the first
  // touch, as it stands here.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  const audioBefore = await audioState(page);
  await tap(page, settingsButton);
  await page.waitForTimeout(300);
  const audioAfter = await audioState(page);
  check(audioBefore === "suspended" && audioAfter === "running",
    `the first tap resumes the audio (${audioBefore} before it, ${audioAfter} after)`);
  const persistedBefore = await page.evaluate(() => Module.persistedCount);
  await tap(page, musicToggle);
  const settingsSaved = await page.waitForFunction((count) => Module.persistedCount > count, persistedBefore,
    { timeout: 10000 }).then(() => true, () => false);
  const settings = await readSettings(page);
  check(settingsSaved && settings && settings.music === false && settings.soundEffects === true,
    `the music switch is saved at once (${JSON.stringify(settings)})`);
  await page.screenshot({ path: `${outDir}/settings-panel.png` });
  await tap(page, settingsClose);
  await page.waitForTimeout(300);
  // A second tab of the game, opened while this one plays, says so and waits: it downloads no game, so it
  // has nothing it could save.
  const second = await openTab(context, url);
  const waiting = await second.waitForFunction(() => window.Module && Module.waitingForOtherTab, null,
    { timeout: 10000 }).then(() => true, () => false);
  const waitMessage = await second.locator("#status").textContent();
  await second.screenshot({ path: `${outDir}/second-tab-waiting.png` });
  check(waiting && /open in another tab/.test(waitMessage) && !second.requested.some((path) => path.startsWith("/index.")),
    `a second tab says the game is open in another tab and loads no game ("${waitMessage}")`);
  // The game pauses while its tab is out of focus, as it is now.
  await page.bringToFront();
  // The haptic pulses of the run reach the browser's vibration, as on a phone.
  await page.evaluate(() => {
    window.vibrations = [];
    navigator.vibrate = (milliseconds) => window.vibrations.push(milliseconds) > 0;
  });
  const saved = await playFirstLevel(page, () => page.screenshot({ path: `${outDir}/drawing-a-path.png` }));
  check(saved, "the game saved its progress into IndexedDB after the run (the start tap started it), a second tab open");
  await page.screenshot({ path: `${outDir}/after-the-run.png` });
  const vibrations = await page.evaluate(() => window.vibrations);
  check(vibrations.length > 0 && vibrations.every((ms) => [10, 20, 40].includes(ms)),
    `the run's haptic pulses vibrate the phone (${vibrations.length}: ${vibrations.slice(0, 8).join(", ")} ms)`);
  const record = await readSave(page);
  check(record !== null, "the save record is in the persistent folder");
  const secondState = await second.evaluate(() => ({ started: Boolean(Module.started), files: typeof FS !== "undefined",
    waiting: Module.waitingForOtherTab, title: document.title }));
  check(!secondState.started && !secondState.files && secondState.waiting && !second.requested.some((path) => path.startsWith("/index.")),
    `the second tab still waits, with no game and no files, while the first saves (${JSON.stringify(secondState)})`);

  // Closing the playing tab hands the game to the waiting one, which starts from the progress just saved.
  await page.close();
  const tookOver = await started(second).then(() => true, () => false);
  check(tookOver && await readSave(second) === record && (progressLine(second) || "").includes("next level 2 "),
    `the waiting tab starts once the first is closed, from its saved progress (${progressLine(second)})`);
  page = second;

  // The same browser profile after a reload: the game starts from the saved record.
  await reload(page);
  const reloaded = await readSave(page);
  check(reloaded !== null && reloaded === record, "the save record is there after the reload");
  const settingsReloaded = await readSettings(page);
  check(settingsReloaded && settingsReloaded.music === false, "the settings are there after the reload");
  const progress = record && JSON.parse(record.replace(/^\uFEFF/, ""));
  const line = progressLine(page) || "";
  check(progress && line.includes(`next level ${progress.currentLevelIndex + 1} `) &&
    line.includes(` ${progress.coinAmount} coins`), `the game started from the saved progress (${line})`);

  // Frame time on the largest level (the most in its file), reached through a save record of its own,
  // while the crowd runs a drawn path and fights the line, on a larger phone. The path bends wide: the
  // stage's first box stands in the middle of the road, and a crowd that runs into it ends the measure
  // on the game-over screen.
  const largest = await page.evaluate(() => {
    const levels = JSON.parse(FS.readFile("/data/game_data.json", { encoding: "utf8" })).Levels;
    const sizes = levels.map((level) => FS.stat(`/data/levels/${level.name}.json`).size);
    return sizes.indexOf(Math.max(...sizes));
  });
  await page.evaluate(({ file, index }) => new Promise((done) => {
    FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
    FS.writeFile(file, JSON.stringify({ currentLevelIndex: index, coinAmount: 0, currentStrengthLevel: 1 }));
    FS.syncfs(false, done);
  }), { file: saveFile, index: largest });
  await page.setViewportSize(largePhone);
  page.lines.length = 0;
  await page.goto(renderScale ? `${url}?render-scale=${renderScale}` : url);
  await started(page);
  check((progressLine(page) || "").includes(`next level ${largest + 1} `), `the largest level (${largest + 1}) is up`);
  await page.waitForTimeout(1500);
  await tap(page, startButton);
  await page.waitForTimeout(1200);
  await drag(page, { x: 360, y: 900 }, { x: 100, y: 900 }, 8);
  const frames = await measureFrames(page, 4);
  await page.screenshot({ path: `${outDir}/largest-level.png` });
  const scales = page.lines.filter((text) => text.startsWith("drawing the world at"));
  console.log(`render scale: ${renderScale ? `${renderScale}, given` : "chosen by the page"}` +
    (scales.length ? `; ${scales.join("; ")}` : ""));
  console.log(`frames on level ${largest + 1} at ${largePhone.width} x ${largePhone.height} points: interval median ${frames.intervalMedianMs.toFixed(2)} ms ` +
    `(${(1000 / frames.intervalMedianMs).toFixed(1)} a second), 95th percentile ${frames.intervalP95Ms.toFixed(2)} ms, ` +
    `${frames.frames} frames in ${frames.perSecond.toFixed(1)} a second; the game's frame function: mean ` +
    `${frames.meanMs.toFixed(2)} ms, median ${frames.medianMs.toFixed(2)} ms, 95th percentile ` +
    `${frames.p95Ms.toFixed(2)} ms, worst ${frames.worstMs.toFixed(2)} ms`);
  result = { frames, record };

  // Without WebGL 2 the page says so and loads nothing.
  const bare = await context.newPage();
  await bare.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  const requested = [];
  bare.on("request", (request) => requested.push(new URL(request.url()).pathname));
  await bare.goto(url);
  await bare.waitForTimeout(500);
  const message = await bare.locator("#status").textContent();
  check(/WebGL 2/.test(message) && !requested.some((path) => path.startsWith("/index.")),
    `without WebGL 2 the page says so and downloads no game ("${message}")`);

  const errors = [...page.lines].filter((text) => /error|stopped/i.test(text));
  check(errors.length === 0, `no errors on the console${errors.length ? ": " + errors.join(" | ") : ""}`);

  // After one online visit the game plays with the network cut: the browser offline and the server gone.
  const appContext = await browser.newContext(phone);
  await (await checkInstallable(appContext, url)).close();
  await appContext.setOffline(true);
  server.close();
  server.closeAllConnections();
  const fromNetwork = [];
  appContext.on("response", (response) => {
    if (!response.fromServiceWorker()) fromNetwork.push(new URL(response.url()).pathname);
  });
  const offline = await open(appContext, url);
  check(fromNetwork.length === 0, `offline, every file of the game comes from the service worker (${fromNetwork.join(", ") || "all"})`);
  check(await playFirstLevel(offline), "offline, the game plays the first level through and saves");
  await appContext.close();
} finally {
  await writeFile(`${outDir}/result.json`, JSON.stringify({ failures, ...result }, null, 2));
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("browser test passed");
