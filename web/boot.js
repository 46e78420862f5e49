// Starts Cup Zoo in the page: sizes the canvas to the page in device pixels,
// starts the program once its files are in, and hands it the page's input:
// one pointer (the first finger, the mouse's left button or a pen), the page's
// size after resizes and rotations, and visibility as activate/deactivate.
// The audio context is resumed on the first tap, as browsers require.
'use strict';
(function() {
  var canvas = document.getElementById('stage');

  function pageSize() {
    var ratio = window.devicePixelRatio || 1, box = canvas.getBoundingClientRect();
    return [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
  }
  var size = pageSize();
  canvas.width = size[0];
  canvas.height = size[1];

  // The device facts a page can know come from the browser (an Android phone's
  // browser says so, which the store bridge needs). Options the page may take from
  // its address: the language, the random seed, and `held` (frames advanced by the
  // page's caller only, on a virtual clock, for tests and figures). The content
  // service is always the page's own origin.
  function programArguments() {
    var query = new URLSearchParams(location.search), args = ['--service', location.origin];
    args.push('--manufacturer', /Android/.test(navigator.userAgent) ? 'Android' : 'Browser');
    args.push('--os', navigator.platform || 'Web');
    var lang = query.get('lang') || navigator.language || 'en';
    if (/^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(lang)) args.push('--lang', lang);
    var seed = query.get('seed');
    if (seed && /^[0-9]{1,15}$/.test(seed)) args.push('--seed', seed);
    if (query.has('held')) args.push('--held');
    return args;
  }

  var started = false;
  var pointer = null;  // the one pointer the game follows, until it lifts
  function toStage(e) {
    var box = canvas.getBoundingClientRect();
    return [(e.clientX - box.left) * canvas.width / box.width, (e.clientY - box.top) * canvas.height / box.height];
  }
  function send(type, e) {
    var p = toStage(e);
    Module['_cz_web_pointer'](type, p[0], p[1]);
  }
  function resumeSound() {
    var audio = Module['audioContext'];
    if (audio && audio.state !== 'running') audio.resume();
  }
  function listen() {
    canvas.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      resumeSound();
      if (pointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      pointer = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      send(0, e);
    });
    canvas.addEventListener('pointermove', function(e) {
      if (pointer === null || e.pointerId === pointer) send(1, e);
    });
    var lift = function(e) {
      if (e.pointerId !== pointer) return;
      pointer = null;
      send(2, e);
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });

    var resized = function() {
      var s = pageSize();
      Module['_cz_web_resize'](s[0], s[1]);
    };
    window.addEventListener('resize', resized);
    window.addEventListener('orientationchange', resized);
    new ResizeObserver(resized).observe(canvas);
    document.addEventListener('visibilitychange', function() {
      Module['_cz_web_active'](document.hidden ? 0 : 1);
    });
  }

  window.Module = {
    canvas: canvas,
    soundBase: 'sounds/',
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },  // the program's diagnostic lines
    // Hooks for tests and tools: the display tree as JSON, and frames run at once.
    tree: function() { return started ? JSON.parse(Module['UTF8ToString'](Module['_cz_web_tree']())) : null; },
    advance: function(frames) { Module['_cz_web_advance'](frames); },
    onRuntimeInitialized: function() {
      listen();
      Module['callMain'](programArguments());
      started = true;
    },
  };
})();
