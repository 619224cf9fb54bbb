// The page around the game: its arguments, the game's data in two packages, the data folder
// kept in the browser's storage, the back gesture, the safe area, fullscreen, and the service
// worker that makes it playable offline.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const args = params.getAll('arg');
  const status = document.getElementById('status');
  // The data folder lives under the home folder, as natively (~/.local/share/supermarket and
  // the caches): all of it is kept in IndexedDB.
  const home = '/home/web_user';
  let saving = null, saveAgain = false;

  function save() {
    if (saving) { saveAgain = true; return saving; }
    saving = new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        if (err) console.warn('The game data could not be saved in the browser: ' + err);
        resolve();
      });
    }).then(() => {
      saving = null;
      if (saveAgain) { saveAgain = false; return save(); }
    });
    return saving;
  }

  // The game's data (tools/web/pack.mjs): supermarket.data holds what the first frame needs,
  // supermarket-later.data the rest, fetched after the first frame. The later files are found
  // by the game before they are in; a scene change waits for them (time stands still).
  function fetchPackage(name, onBytes) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(`${name}: HTTP status ${response.status}`);
      if (!response.body || !onBytes) return response.arrayBuffer();
      const reader = response.body.getReader(), parts = [];
      let length = 0;
      const next = () => reader.read().then(({ done, value }) => {
        if (done) {
          const all = new Uint8Array(length);
          let at = 0;
          for (const p of parts) { all.set(p, at); at += p.length; }
          return all.buffer;
        }
        parts.push(value);
        length += value.length;
        onBytes(length);
        return next();
      });
      return next();
    }).then((buffer) => {
      const view = new DataView(buffer);
      const size = view.getUint32(0, true);
      const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, size)));
      return { buffer, index, at: 4 + size };
    });
  }
  const made = new Set();  // folders made: making one again costs the file system an error
  function install(pkg) {
    let at = pkg.at;
    for (const [path, size] of pkg.index.files) {
      const folder = path.substring(0, path.lastIndexOf('/'));
      if (!made.has(folder)) { FS.mkdirTree(folder); made.add(folder); }
      // The file system keeps a view of the package's bytes instead of a copy.
      FS.writeFile(path, new Uint8Array(pkg.buffer, at, size), { canOwn: true });
      at += size;
    }
  }
  const firstPackage = fetchPackage('supermarket.data');
  let laterFiles = null;  // the later package's paths until it is in
  let laterShare = 0;     // how much of it has come, 0..1
  let laterBytes = 0;
  let laterStarted = false, waiting = false;
  let laterDone, laterPackage = new Promise((resolve) => { laterDone = resolve; });
  function showWait() {
    status.className = 'wait';
    status.style.display = '';
    status.textContent = `${Math.round(laterShare * 100)} %`;
  }
  function fetchLater() {
    if (laterStarted) return;
    laterStarted = true;
    // A test holds the later package back to see the first scene on the first package alone.
    Promise.resolve(window.supermarketHoldLater).then(function attempt() {
      return fetchPackage('supermarket-later.data', (n) => {
        laterShare = laterBytes ? Math.min(1, n / laterBytes) : 0;
        if (waiting) showWait();
      }).catch((e) => {
        // Offline without a kept copy, or the server went away: the game waits and it tries again.
        console.warn('The rest of the game data could not be loaded (' + e.message + '); trying again');
        return new Promise((r) => setTimeout(r, 3000)).then(attempt);
      });
    }).then((pkg) => {
      install(pkg);
      laterFiles = null;
      if (waiting) status.style.display = 'none';
      laterDone();
    });
  }
  // A run that starts elsewhere than the first scene needs everything before it starts.
  const needsAll = args.includes('--scene');

  window.Module = {
    canvas: document.getElementById('canvas'),
    // Flags as natively, one `arg` each: index.html?arg=--seed&arg=4
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // Before main: the data folder from IndexedDB and the first package (fetched since the
    // page began) into the file system.
    preRun: [function () {
      FS.mkdirTree(home);
      FS.mount(IDBFS, {}, home);
      Module.addRunDependency('data folder');
      FS.syncfs(true, (err) => {
        if (err) console.warn('The game data could not be read from the browser: ' + err);
        // Files a test hands in (input scripts, settings) before the game starts.
        for (const [path, text] of Object.entries(window.supermarketFiles || {})) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
          FS.writeFile(path, text);
        }
        Module.removeRunDependency('data folder');
      });
      Module.addRunDependency('game data');
      firstPackage.then((pkg) => {
        install(pkg);
        laterFiles = new Set(pkg.index.later);
        laterBytes = pkg.index.laterBytes;
        if (!needsAll) { Module.removeRunDependency('game data'); return; }
        fetchLater();
        laterPackage.then(() => Module.removeRunDependency('game data'));
      }).catch((e) => {
        status.textContent = 'The game could not be loaded: ' + e.message;
        console.error('The game data could not be loaded: ' + e.message);
      });
    }],
    onRuntimeInitialized: () => {
      status.style.display = 'none';
      // main() runs next and the first frame comes with the next animation frame; the rest
      // of the data is fetched after it, so that it does not share the line with the first.
      requestAnimationFrame(() => requestAnimationFrame(fetchLater));
    },
    assetArriving: (path) => laterFiles !== null && laterFiles.has(path),
    // Asked while a scene change waits.
    assetsArriving: () => {
      if (laterFiles === null) { waiting = false; return false; }
      if (!waiting) { waiting = true; showWait(); }
      return true;
    },
    saveDataFolder: save,
    onGameEnd: () => { window.supermarketEnded = true; },
    setStatus: (text) => { if (text) status.textContent = text; },
  };

  // Safe area insets in CSS pixels, read by the game when the page changes size.
  const safe = document.getElementById('safe');
  Module.safeArea = () => {
    const s = getComputedStyle(safe);
    return [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map((v) => parseFloat(v) || 0);
  };

  // The back gesture (and the browser's back button) is the game's back key, Escape: an
  // entry is kept in the history so that going back stays on the page.
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ game: true }, '');
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
  });
  // The fullscreen button (a tablet's browser shows its bars otherwise). A tap is a user
  // gesture, which the browser asks for; in fullscreen the page also asks to stay landscape.
  const full = document.getElementById('fullscreen');
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  const fullscreenElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  const updateFull = () => {
    full.hidden = !request || !(document.fullscreenEnabled || document.webkitFullscreenEnabled) ||
      fullscreenElement() !== null || installed.matches;
  };
  full.addEventListener('click', () => {
    Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch((e) => console.warn('Fullscreen: ' + e.message));
  });
  for (const type of ['fullscreenchange', 'webkitfullscreenchange']) document.addEventListener(type, updateFull);
  updateFull();

  // Leaving the page: what was written last is saved.
  document.addEventListener('visibilitychange', () => { if (document.hidden && window.FS) save(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
})();
