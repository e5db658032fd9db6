// Starts the game on the page: checks for WebGL 2, makes this tab the one that writes the saved progress
// (or waits for the tab that is), shows the loading progress, mounts the saved progress (IndexedDB) before
// the game's main runs, takes the cover away once the first frame is drawn, and registers the service
// worker that keeps the game for offline play.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const status = document.getElementById("status");
  const fill = document.getElementById("fill");
  const canvas = document.getElementById("canvas");

  function fail(message) {
    cover.classList.remove("gone");
    cover.classList.add("failed");
    status.textContent = message;
    document.title = "Bendrun: " + message;
  }

  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("This browser cannot show the game: it needs WebGL 2. Try a current Chrome, Firefox or Safari, " +
      "or turn on hardware acceleration.");
    return;
  }

  // "?render-scale=S" draws the world at S (0.25 to 1) times the canvas's pixels, as the desktop's
  // --render-scale does; the screens and labels stay sharp.
  function gameArguments() {
    const given = new URLSearchParams(location.search).get("render-scale");
    if (given === null) return [];
    const scale = Number(given);
    if (given.trim() !== "" && scale >= 0.25 && scale <= 1) return ["--render-scale", String(scale)];
    console.warn("bendrun: render-scale needs a number from 0.25 to 1, not '" + given + "'; drawing at full size");
    return [];
  }

  // The persistent folder of the game; the same path as engine/platform/web/PersistentFiles.h.
  const persistentRoot = "/persistent";

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    persistedCount: 0,
    preRun: [function () {
      FS.mkdir(persistentRoot);
      FS.mount(IDBFS, {}, persistentRoot);
      // main waits until the saved progress is loaded from IndexedDB.
      Module.addRunDependency("persistent-files");
      FS.syncfs(true, function (error) {
        if (error) console.error("bendrun: saved progress could not be read from the browser: " + error);
        Module.persistentLoaded = true;
        Module.removeRunDependency("persistent-files");
      });
    }],
    // "Downloading data... (done/total)" while the data file arrives, then "" once everything runs.
    setStatus: function (text) {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) fill.style.width = (100 * Number(progress[1]) / Number(progress[2])) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "").replace("Downloading data...", "Loading…");
    },
    monitorRunDependencies: function (left) {
      if (left === 0) fill.style.width = "100%";
    },
    // The game calls this after its first frame.
    onFirstFrame: function () {
      cover.classList.add("gone");
      Module.started = true;
      // Once the game runs, the service worker keeps this build for offline play (sw.js); its copies
      // mostly come from the browser's cache of what was just downloaded.
      if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(function (error) {
          console.warn("bendrun: the game will not play offline: " + error);
        });
      }
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onAbort: function () { fail("The game stopped. Reload the page to play again."); },
  };

  // Browsers start Web Audio suspended until the page is touched: the first tap or key resumes SDL's
  // audio context (made when the game opens its audio device).
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === "suspended") context.resume();
    ["pointerdown", "touchend", "keydown"].forEach(function (kind) {
      window.removeEventListener(kind, resumeAudio, true);
    });
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (kind) {
    window.addEventListener(kind, resumeAudio, true);
  });

  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    fail("The graphics context was lost. Reload the page to play again.");
  });

  let gameLoading = false;
  function startGame() {
    if (gameLoading) return;
    gameLoading = true;
    const script = document.createElement("script");
    script.src = "index.js";
    script.onerror = function () { fail("The game could not be downloaded. Check the connection and reload."); };
    document.body.appendChild(script);
  }

  // Every tab of this site shares one IndexedDB, and a tab copies its whole save folder there after each
  // save: two playing tabs would overwrite each other's progress. The tab holding this lock (for as long as
  // it is open) is the only one that plays; another waits on its cover, downloading nothing, and starts
  // once that tab is closed, from the progress it saved. A browser without Web Locks plays in every tab.
  const writerLock = "bendrun-saved-progress";
  const playing = { title: document.title, status: status.textContent };
  const holdForever = function () { return new Promise(function () {}); };
  function waitForOtherTab() {
    cover.classList.add("waiting");
    status.textContent = "Bendrun is already open in another tab. Play there, or close that tab and the " +
      "game starts here with your progress.";
    document.title = "Bendrun: open in another tab";
    Module.waitingForOtherTab = true;
    navigator.locks.request(writerLock, function () {
      cover.classList.remove("waiting");
      status.textContent = playing.status;
      document.title = playing.title;
      Module.waitingForOtherTab = false;
      startGame();
      return holdForever();
    });
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(writerLock, { ifAvailable: true }, function (lock) {
      if (!lock) {
        waitForOtherTab();
        return null;
      }
      startGame();
      return holdForever();
    }).catch(function (error) {
      // A page whose locks are refused (a sandboxed frame) has no other tab to keep in step with.
      console.warn("bendrun: cannot tell whether the game is open in another tab: " + error);
      startGame();
    });
  } else {
    startGame();
  }
})();
