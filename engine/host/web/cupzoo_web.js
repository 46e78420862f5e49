// The browser's half of the web host (WebBridge.h): Canvas 2D drawing, Web Audio,
// fetch and links, called from the program one function at a time. Numbers,
// pointers and strings cross as emscripten passes them; nothing here keeps a
// pointer past the call. The page (web/boot.js) owns the DOM: it sizes the canvas,
// feeds input and starts the program.
mergeInto(LibraryManager.library, {
  $CZ: {
    canvases: {},
    nextCanvas: 1,
    images: {},
    nextImage: 1,
    pool: {},
    measure: null,
    lastFont: '',

    // A canvas's surfaces: the canvas itself, then one per open layer, each with
    // its device offset; drawing goes to the last one.
    entry: function(id) {
      var e = CZ.canvases[id];
      if (!e && id === 0) {
        var c = Module['canvas'];
        e = CZ.canvases[0] = { w: -1, h: -1, layers: [{ canvas: c, ctx: c.getContext('2d'), ox: 0, oy: 0 }] };
      }
      return e;
    },
    top: function(id) {
      var l = CZ.entry(id).layers;
      return l[l.length - 1];
    },
    surface: function(w, h) {
      var key = w + 'x' + h, free = CZ.pool[key];
      if (free && free.length) {
        var s = free.pop();
        s.canvas.width = s.canvas.width;  // clears it and resets its state
        s.ox = s.oy = 0;  // it may have been a layer somewhere else
        return s;
      }
      var c = new OffscreenCanvas(Math.max(1, w), Math.max(1, h));
      return { canvas: c, ctx: c.getContext('2d'), ox: 0, oy: 0, w: w, h: h };
    },
    // Composes the open layer onto the surface below and returns it (null with none open).
    endLayer: function(id, erase, alpha) {
      var e = CZ.entry(id);
      if (e.layers.length < 2) return null;
      var l = e.layers.pop(), s = e.layers[e.layers.length - 1], ctx = s.ctx;
      if (alpha > 0 && l.w > 0 && l.h > 0) {
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, -s.ox, -s.oy);
        ctx.globalAlpha = alpha;
        ctx.globalCompositeOperation = erase ? 'destination-out' : 'source-over';
        ctx.imageSmoothingEnabled = false;
        ctx.drawImage(l.canvas, l.ox, l.oy);
        ctx.restore();
      }
      return l;
    },
    release: function(s) {
      var key = s.w + 'x' + s.h;
      (CZ.pool[key] = CZ.pool[key] || []).push(s);
      if (CZ.pool[key].length > 4) CZ.pool[key].shift();
    },
    numbers: function(ptr, count) {
      return HEAPF64.subarray(ptr >> 3, (ptr >> 3) + count);
    },
    css: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    place: function(s, d, i) {
      s.ctx.setTransform(d[i], d[i + 1], d[i + 2], d[i + 3], d[i + 4] - s.ox, d[i + 5] - s.oy);
    },
    // Reads a paint at d[i]; returns [style or null, next index].
    paint: function(ctx, d, i) {
      var kind = d[i++];
      if (kind === 0) return [null, i];
      if (kind === 1) return [CZ.css(d[i], d[i + 1], d[i + 2], d[i + 3]), i + 4];
      var g = kind === 2 ? ctx.createLinearGradient(d[i], d[i + 1], d[i + 2], d[i + 3])
                         : ctx.createRadialGradient(d[i + 2], d[i + 3], 0, d[i], d[i + 1], d[i + 4]);
      var n = d[i + 5];
      i += 6;
      for (var k = 0; k < n; ++k, i += 5) g.addColorStop(d[i], CZ.css(d[i + 1], d[i + 2], d[i + 3], d[i + 4]));
      return [g, i];
    },
    path: function(ctx, d, i) {
      var n = d[i++];
      ctx.beginPath();
      for (var k = 0; k < n; ++k) {
        var op = d[i++];
        if (op === 0) { ctx.moveTo(d[i], d[i + 1]); i += 2; }
        else if (op === 1) { ctx.lineTo(d[i], d[i + 1]); i += 2; }
        else if (op === 2) { ctx.quadraticCurveTo(d[i], d[i + 1], d[i + 2], d[i + 3]); i += 4; }
        else if (op === 3) { ctx.bezierCurveTo(d[i], d[i + 1], d[i + 2], d[i + 3], d[i + 4], d[i + 5]); i += 6; }
        else ctx.closePath();
      }
      return i;
    },
    // Draws a picture (an image or a canvas) at (0,0) in the transform at mptr.
    picture: function(id, picture, mptr, alpha, smoothing) {
      var s = CZ.top(id), ctx = s.ctx;
      CZ.place(s, CZ.numbers(mptr, 6), 0);
      ctx.globalAlpha = alpha;
      ctx.imageSmoothingEnabled = !!smoothing;
      ctx.imageSmoothingQuality = 'low';  // bilinear, as the desktop samples pictures
      ctx.drawImage(picture, 0, 0);
    },
    font: function(ctx, font) {
      if (ctx.font !== font || CZ.lastFont !== font) ctx.font = font;
      CZ.lastFont = font;
      ctx.fontKerning = 'none';  // glyph advances only, as the desktop lays text out
    },
    measurer: function() {
      if (!CZ.measure) CZ.measure = new OffscreenCanvas(1, 1).getContext('2d');
      return CZ.measure;
    },

    audio: null,
    sounds: {},
    playing: {},
    requests: {},
  },

  cz_canvas_create__deps: ['$CZ'],
  cz_canvas_create: function(w, h) {
    var id = CZ.nextCanvas++;
    var s = CZ.surface(w, h);
    CZ.canvases[id] = { w: w, h: h, layers: [s] };
    return id;
  },
  cz_canvas_destroy: function(id) {
    var e = CZ.canvases[id];
    if (!e) return;
    delete CZ.canvases[id];
    e.layers.forEach(CZ.release);
  },
  cz_canvas_width__deps: ['$CZ'],
  cz_canvas_width: function(id) {
    var e = CZ.entry(id);
    return e.w >= 0 ? e.w : e.layers[0].canvas.width;
  },
  cz_canvas_height: function(id) {
    var e = CZ.entry(id);
    return e.h >= 0 ? e.h : e.layers[0].canvas.height;
  },
  cz_canvas_save: function(id) { CZ.top(id).ctx.save(); },
  cz_canvas_restore: function(id) { CZ.top(id).ctx.restore(); },
  cz_canvas_clip: function(id, ptr, count) {
    var d = CZ.numbers(ptr, count), s = CZ.top(id), ctx = s.ctx;
    CZ.place(s, d, 0);
    if (d[6] === 0) {
      ctx.beginPath();
      if (d[9] > 0 && d[10] > 0) ctx.rect(d[7], d[8], d[9], d[10]);
      ctx.clip();
    } else {
      CZ.path(ctx, d, 8);
      ctx.clip(d[7] ? 'evenodd' : 'nonzero');
    }
  },
  cz_canvas_draw_path: function(id, ptr, count) {
    var d = CZ.numbers(ptr, count), s = CZ.top(id), ctx = s.ctx;
    CZ.place(s, d, 0);
    var alpha = d[6], evenOdd = d[7];
    var fill = CZ.paint(ctx, d, 8), i = fill[1];
    var width = d[i], cap = d[i + 1], join = d[i + 2], miter = d[i + 3], dashCount = d[i + 4];
    i += 5;
    var dashes = Array.prototype.slice.call(d.subarray(i, i + dashCount));
    var stroke = CZ.paint(ctx, d, i + dashCount);
    CZ.path(ctx, d, stroke[1]);
    ctx.globalAlpha = alpha;
    if (fill[0]) {
      ctx.fillStyle = fill[0];
      ctx.fill(evenOdd ? 'evenodd' : 'nonzero');
    }
    if (stroke[0]) {
      ctx.lineWidth = width;
      ctx.lineCap = ['round', 'square', 'butt'][cap];
      ctx.lineJoin = ['round', 'miter', 'bevel'][join];
      ctx.miterLimit = miter;
      ctx.setLineDash(dashes);
      ctx.strokeStyle = stroke[0];
      ctx.stroke();
    }
  },
  cz_canvas_draw_image: function(id, image, mptr, alpha, smoothing) {
    CZ.picture(id, CZ.images[image], mptr, alpha, smoothing);
  },
  cz_canvas_draw_canvas_transformed: function(id, source, mptr, alpha, smoothing) {
    var src = CZ.entry(source);
    if (src) CZ.picture(id, src.layers[0].canvas, mptr, alpha, smoothing);
  },
  cz_canvas_draw_canvas: function(id, source, x, y, alpha) {
    var s = CZ.top(id), src = CZ.entry(source), ctx = s.ctx;
    if (!src || src.layers[0].w === 0 || src.layers[0].h === 0) return;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, -s.ox, -s.oy);
    ctx.globalAlpha = alpha;
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(src.layers[0].canvas, x, y);
    ctx.restore();
  },
  cz_canvas_draw_text: function(id, text, font, color, x, y, mptr, alpha) {
    var s = CZ.top(id), ctx = s.ctx;
    CZ.place(s, CZ.numbers(mptr, 6), 0);
    CZ.font(ctx, UTF8ToString(font));
    ctx.fillStyle = UTF8ToString(color);
    ctx.globalAlpha = alpha;
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.fillText(UTF8ToString(text), x, y);
  },
  cz_canvas_begin_layer: function(id, x, y, w, h) {
    var l = CZ.surface(w, h);
    l.ox = x;
    l.oy = y;
    CZ.entry(id).layers.push(l);
  },
  cz_canvas_end_layer: function(id, erase, alpha) {
    var l = CZ.endLayer(id, erase, alpha);
    if (l) CZ.release(l);
  },
  cz_canvas_end_layer_kept: function(id, alpha) {
    var l = CZ.endLayer(id, 0, alpha);
    if (!l) return 0;
    var kept = CZ.nextCanvas++;
    l.ox = l.oy = 0;
    CZ.canvases[kept] = { w: l.w, h: l.h, layers: [l] };
    return kept;
  },
  cz_canvas_layer_read: function(id, ptr) {
    var l = CZ.top(id);
    HEAPU8.set(l.ctx.getImageData(0, 0, l.w, l.h).data, ptr);
  },
  cz_canvas_layer_write: function(id, ptr) {
    var l = CZ.top(id);
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, ptr, l.w * l.h * 4).slice();
    l.ctx.putImageData(new ImageData(bytes, l.w, l.h), 0, 0);
  },
  cz_canvas_clear: function(id, r, g, b, a) {
    var s = CZ.top(id), ctx = s.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'copy';
    ctx.fillStyle = CZ.css(r, g, b, a);
    ctx.fillRect(0, 0, s.canvas.width, s.canvas.height);
    ctx.restore();
  },
  cz_canvas_read: function(id, ptr) {
    var e = CZ.entry(id), base = e.layers[0];
    var w = e.w >= 0 ? e.w : base.canvas.width, h = e.h >= 0 ? e.h : base.canvas.height;
    HEAPU8.set(base.ctx.getImageData(0, 0, w, h).data, ptr);
  },
  cz_page_set_size__deps: ['$CZ'],
  cz_page_set_size: function(w, h) {
    var c = Module['canvas'];
    if (c.width !== w) c.width = w;
    if (c.height !== h) c.height = h;
  },

  cz_image_create__deps: ['$CZ'],
  cz_image_create: function(ptr, w, h) {
    var c = new OffscreenCanvas(w, h);
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4).slice();
    c.getContext('2d').putImageData(new ImageData(bytes, w, h), 0, 0);
    var id = CZ.nextImage++;
    CZ.images[id] = c;
    return id;
  },
  cz_image_destroy: function(id) { delete CZ.images[id]; },

  cz_text_width__deps: ['$CZ'],
  cz_text_width: function(font, text) {
    var ctx = CZ.measurer();
    CZ.font(ctx, UTF8ToString(font));
    return ctx.measureText(UTF8ToString(text)).width;
  },
  cz_text_metrics__deps: ['$CZ'],
  cz_text_metrics: function(font, out) {
    var ctx = CZ.measurer();
    CZ.font(ctx, UTF8ToString(font));
    var m = ctx.measureText('M');
    HEAPF64[out >> 3] = m.fontBoundingBoxAscent;
    HEAPF64[(out >> 3) + 1] = m.fontBoundingBoxDescent;
  },

  // Sounds: NAME.flac beside the page, fetched and decoded on first use; the
  // audio context starts suspended and the page resumes it on the first tap.
  $CZ_audio__deps: ['$CZ'],
  $CZ_audio: function() {
    if (!CZ.audio) {
      var ctx = new AudioContext();
      var master = ctx.createGain();
      master.connect(ctx.destination);
      CZ.audio = { ctx: ctx, master: master };
      Module['audioContext'] = ctx;
      Module['soundLog'] = Module['soundLog'] || [];
    }
    return CZ.audio;
  },
  $CZ_sound__deps: ['$CZ', '$CZ_audio'],
  $CZ_sound: function(name) {
    if (!CZ.sounds[name]) {
      var a = CZ_audio();
      CZ.sounds[name] = fetch((Module['soundBase'] || 'sounds/') + encodeURIComponent(name) + '.flac')
        .then(function(r) { if (!r.ok) throw new Error('no sound ' + name); return r.arrayBuffer(); })
        .then(function(bytes) { return a.ctx.decodeAudioData(bytes); })
        .catch(function(e) { console.warn('cupzoo: sound \'' + name + '\' cannot be played (' + e.message + ')'); return null; });
    }
    return CZ.sounds[name];
  },
  $CZ_log__deps: ['$CZ_audio'],
  $CZ_log: function(entry) {
    entry.t = performance.now();
    CZ_audio();
    Module['soundLog'].push(entry);
  },
  cz_audio_play__deps: ['$CZ', '$CZ_audio', '$CZ_sound', '$CZ_log'],
  cz_audio_play: function(id, sound, channel, offsetMs, loops, volume) {
    var name = UTF8ToString(sound), a = CZ_audio();
    CZ_log({ event: 'play', sound: name, channel: UTF8ToString(channel), loops: loops, offset: offsetMs, volume: volume });
    var p = CZ.playing[id] = { volume: volume, stopped: false, sound: name };
    CZ_sound(name).then(function(buffer) {
      if (p.stopped) return;
      if (!buffer) return;  // never completes, as a sound that cannot be played
      var lengthMs = buffer.duration * 1000, plays = Math.max(1, loops);
      var offset = isFinite(offsetMs) && offsetMs > 0 ? offsetMs : 0;
      if (offset >= lengthMs) { --plays; offset = 0; }  // the offset used up the first play
      if (plays === 0) {
        delete CZ.playing[id];
        Module['_cz_web_sound_ended'](id);
        return;
      }
      var src = a.ctx.createBufferSource(), gain = a.ctx.createGain();
      src.buffer = buffer;
      gain.gain.value = p.volume;
      src.connect(gain);
      gain.connect(a.master);
      // The first pass plays from the offset, the further ones whole.
      src.loop = plays > 1;
      src.onended = function() {
        if (p.stopped) return;
        delete CZ.playing[id];
        Module['_cz_web_sound_ended'](id);
      };
      src.start(0, offset / 1000);
      if (plays > 1) src.stop(a.ctx.currentTime + (lengthMs * plays - offset) / 1000);
      p.source = src;
      p.gain = gain;
    });
  },
  cz_audio_stop__deps: ['$CZ', '$CZ_log'],
  cz_audio_stop: function(id) {
    var p = CZ.playing[id];
    if (!p) return;
    delete CZ.playing[id];
    p.stopped = true;
    CZ_log({ event: 'stop', sound: p.sound });
    if (p.source) p.source.stop();
  },
  cz_audio_volume__deps: ['$CZ', '$CZ_log'],
  cz_audio_volume: function(id, volume) {
    var p = CZ.playing[id];
    if (!p) return;
    p.volume = volume;
    CZ_log({ event: 'volume', sound: p.sound, volume: volume });
    if (p.gain) p.gain.gain.value = volume;
  },
  cz_audio_master__deps: ['$CZ_audio', '$CZ_log'],
  cz_audio_master: function(volume) {
    CZ_log({ event: 'master', volume: volume });
    CZ_audio().master.gain.value = volume;
  },

  // HTTP GETs with the desktop client's bounds: a connection time, a stall time
  // between bytes and a size; the page's own cookies are never sent.
  cz_http_get__deps: ['$CZ'],
  cz_http_get: function(id, url, connectMs, stallMs, maxBytes) {
    var controller = new AbortController(), timer = 0;
    CZ.requests[id] = controller;
    var live = function() { return CZ.requests[id] === controller; };
    var fail = function(message) {
      if (!live()) return;
      delete CZ.requests[id];
      clearTimeout(timer);
      controller.abort();
      var size = lengthBytesUTF8(message) + 1, text = _malloc(size);
      stringToUTF8(message, text, size);
      Module['_cz_web_http_failed'](id, text);
      _free(text);
    };
    var wait = function(ms, message) {
      clearTimeout(timer);
      timer = setTimeout(function() { fail(message); }, ms);
    };
    wait(connectMs, 'no reply within ' + connectMs + ' ms');
    fetch(UTF8ToString(url), { signal: controller.signal, credentials: 'omit', cache: 'no-store', redirect: 'follow' })
      .then(function(response) {
        if (!live()) return;
        var total = Number(response.headers.get('Content-Length')) || 0;
        if (total > maxBytes) return fail('the reply is over the size limit');
        var reader = response.body.getReader(), chunks = [], loaded = 0;
        var next = function() {
          wait(stallMs, 'no data for ' + stallMs + ' ms');
          return reader.read().then(function(part) {
            if (!live()) return;
            if (!part.done) {
              loaded += part.value.length;
              if (loaded > maxBytes) return fail('the reply is over the size limit');
              chunks.push(part.value);
              Module['_cz_web_http_progress'](id, loaded, Math.max(total, loaded));
              return next();
            }
            clearTimeout(timer);
            delete CZ.requests[id];
            var body = _malloc(Math.max(1, loaded)), at = body;
            chunks.forEach(function(c) { HEAPU8.set(c, at); at += c.length; });
            Module['_cz_web_http_done'](id, response.status, body, loaded);
            _free(body);
          });
        };
        return next();
      })
      .catch(function(e) { fail(String(e && e.message || e)); });
  },
  cz_http_cancel__deps: ['$CZ'],
  cz_http_cancel: function(id) {
    var c = CZ.requests[id];
    if (!c) return;
    delete CZ.requests[id];
    c.abort();
  },

  cz_open_link: function(url) {
    var link = UTF8ToString(url);
    (Module['linkLog'] = Module['linkLog'] || []).push(link);
    window.open(link, '_blank', 'noopener,noreferrer');
    return 1;
  },

  cz_frame_done: function(ms) {
    var times = Module['frameTimes'] = Module['frameTimes'] || [];
    times.push(ms);
    if (times.length > 2000) times.shift();
    if (!Module['firstFrameAt']) Module['firstFrameAt'] = performance.now();
    Module['frames'] = (Module['frames'] || 0) + 1;
  },

  // Registers packaged font files ("family<TAB>file" lines) as faces, then calls `done`.
  cz_fonts_load: function(list, done) {
    var lines = UTF8ToString(list).split('\n').filter(function(f) { return f; });
    Promise.all(lines.map(function(line) {
      var parts = line.split('\t');
      var face = new FontFace(parts[0], FS.readFile(parts[1]));
      return face.load().then(function(f) { document.fonts.add(f); });
    })).then(function() { {{{ makeDynCall('v', 'done') }}}(); },
              function(e) { console.error('cupzoo: a font cannot be loaded: ' + e); });
  },
});
