// The page around the game: its arguments, the data folder kept in the browser's storage,
// the back gesture, the safe area, and the service worker that makes it playable offline.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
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

  window.Module = {
    canvas: document.getElementById('canvas'),
    // Flags as natively, one `arg` each: index.html?arg=--seed&arg=4
    arguments: params.getAll('arg'),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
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
    }],
    onRuntimeInitialized: () => { status.style.display = 'none'; },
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
  // Leaving the page: what was written last is saved.
  document.addEventListener('visibilitychange', () => { if (document.hidden && window.FS) save(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
})();
