// What the game's browser driver asks of the page.
mergeInto(LibraryManager.library, {
  sitter_web_sync_data: function () {
    if (Module['sitterSyncData']) Module['sitterSyncData']();
  },
  sitter_web_storage_failed_before: function () {
    var state = Module['sitterStorage'];
    return state && state.failed ? 1 : 0;
  },
  sitter_web_open_url: function (url) {
    var opened = null;
    try { opened = window.open(UTF8ToString(url), '_blank', 'noopener'); } catch (e) { opened = null; }
    // With "noopener" browsers return null even when the tab opened; only a thrown call is a failure.
    return 1;
  },
  // SDL's page audio calls these helpers of Emscripten's own library; nothing else pulls them in.
  sitter_web_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  sitter_web_first_frame: function (ms) {
    Module['firstFrameMs'] = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
  sitter_web_watch_visibility: function () {
    var tell = function () { Module['_sitter_set_hidden'](document.visibilityState === 'hidden' ? 1 : 0); };
    document.addEventListener('visibilitychange', tell);
    // A closed or navigated tab: saved state goes out as when the tab is hidden.
    window.addEventListener('pagehide', function () { Module['_sitter_set_hidden'](1); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) tell(); });
  },
  // Input and size changes wake the game's loop, which sleeps between the moments it names.
  sitter_web_watch_input: function () {
    var wake = function () { Module['_sitter_wake'](); };
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown', 'mousemove', 'mouseup',
     'touchstart', 'touchmove', 'touchend', 'touchcancel', 'wheel', 'keydown', 'keyup', 'resize',
     'orientationchange', 'focus', 'blur'].forEach(function (type) {
      window.addEventListener(type, wake, {capture: true, passive: true});
    });
  },
  // Whether the page shows its turn screen (a phone held upright), as the page says.
  sitter_web_upright: function () {
    return Module['sitterUpright'] && Module['sitterUpright']() ? 1 : 0;
  },
  // The canvas fills the page's viewport (CSS pixels).
  sitter_web_css_size: function (w, h) {
    HEAPF64[w >> 3] = window.innerWidth;
    HEAPF64[h >> 3] = window.innerHeight;
  }
});
