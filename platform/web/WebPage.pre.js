// Runs inside the game's module before it starts: the data folder is the page's stored one. It lives in
// memory (Emscripten's IDBFS) and is copied to the browser's IndexedDB after each save; at start the
// stored copy is read back before the game looks at it. A page that embeds the game may set
// Module.onDataReady to look at the folder (or prepare it) just before the game starts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var state = { busy: false, again: false, usable: true, failed: false };
  Module['sitterStorage'] = state;
  FS.mkdir('/data');
  var failed = function (why) {
    state.failed = true;
    console.warn('storage: ' + why);
    // The game logs it once, when it runs (or at once, when it already does).
    if (Module['calledRun'] && Module['_sitter_storage_failed']) Module['_sitter_storage_failed']();
  };
  Module['sitterStorageFailed'] = failed;
  var hasIndexedDb = false;
  try { hasIndexedDb = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) { hasIndexedDb = false; }
  if (!hasIndexedDb) {
    state.usable = false;
    failed('IndexedDB is not available');
    if (Module['onDataReady']) Module['onDataReady']();
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    state.usable = false;
    failed('can not mount IndexedDB: ' + e);
    if (Module['onDataReady']) Module['onDataReady']();
    return;
  }
  addRunDependency('sitter-data');
  FS.syncfs(true, function (err) {
    if (err) failed('can not read the stored data: ' + err);
    if (Module['onDataReady']) Module['onDataReady']();
    removeRunDependency('sitter-data');
  });
});

// Copies the data folder to IndexedDB; calls made while a copy runs are folded into one more copy after it.
Module['sitterSyncData'] = function () {
  var state = Module['sitterStorage'];
  if (!state || !state.usable) return;
  if (state.busy) { state.again = true; return; }
  state.busy = true;
  FS.syncfs(false, function (err) {
    state.busy = false;
    if (err) Module['sitterStorageFailed']('can not store the data: ' + err);
    if (state.again) { state.again = false; Module['sitterSyncData'](); }
  });
};

// Browsers let a page's sound start only from a touch, a click or a key. The game opens its audio device
// with its first sound (SDL's AudioContext, Module.SDL2.audioContext); each touch resumes that context
// while the browser holds it suspended.
['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended' && context.resume) context.resume();
  }, { capture: true, passive: true });
});
