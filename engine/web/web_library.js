// The browser's side of the web backend: canvas text, Web Audio, local storage, the certificate
// download and a few facts about the page. Linked with --js-library; C++ declares these as
// extern "C" functions (engine/io/web/web_js.h).
mergeInto(LibraryManager.library, {
  $BilgiYolu__deps: ['$FS'],
  $BilgiYolu: {
    textCanvas: null,
    audio: null,
    clips: {},
    media: null,
    voices: {},
    nextVoice: 1,

    canvas2d: function (w, h) {
      if (!BilgiYolu.textCanvas) BilgiYolu.textCanvas = document.createElement('canvas');
      var c = BilgiYolu.textCanvas;
      c.width = Math.max(1, w);
      c.height = Math.max(1, h);
      return c.getContext('2d', {willReadFrequently: true});
    },

    // Pixels of the canvas into a malloc'd RGBA block; width and height go to out[0], out[1].
    toHeap: function (g, w, h, out) {
      var data = g.getImageData(0, 0, w, h).data;
      var ptr = _malloc(data.length);
      if (!ptr) return 0;
      HEAPU8.set(data, ptr);
      HEAP32[out >> 2] = w;
      HEAP32[(out >> 2) + 1] = h;
      return ptr;
    },

    // Greedy word wrap at `wrap` pixels (0: none); explicit line breaks always break.
    lines: function (g, text, wrap) {
      var out = [];
      text.split('\n').forEach(function (para) {
        if (wrap <= 0) { out.push(para); return; }
        var words = para.split(' '), line = '';
        for (var i = 0; i < words.length; ++i) {
          var next = line === '' ? words[i] : line + ' ' + words[i];
          if (line !== '' && g.measureText(next).width > wrap) {
            out.push(line);
            line = words[i];
          } else {
            line = next;
          }
        }
        out.push(line);
      });
      return out;
    },

    ensureAudio: function () {
      if (BilgiYolu.audio) return BilgiYolu.audio;
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      var ctx = new Ctx();
      BilgiYolu.audio = ctx;
      // What the page (and its browser tests) can see of the sound.
      Module['audioState'] = function () { return ctx.state; };
      Module['soundsStarted'] = 0;
      // The clips started, latest last: {clip, from (the file or URL decoded), seconds (as
      // decoded), expected (the original's)}.
      Module['soundsPlayed'] = [];
      // Browsers start sound only from a user's gesture: the first tap, click or key does it.
      var start = function () {
        if (ctx.state !== 'running') ctx.resume();
      };
      ['pointerdown', 'touchstart', 'mousedown', 'keydown'].forEach(function (name) {
        window.addEventListener(name, start, {capture: true});
      });
      BilgiYolu.probeOpus(ctx);
      return ctx;
    },

    // Whether this browser decodes Ogg Opus, the format of the packed sounds: null until known.
    // Safari before iOS/macOS 18.4 does not; it gets the WAV copies beside the page instead.
    opus: null,
    afterProbe: [],

    probeOpus: function (ctx) {
      var decided = function (yes) {
        if (BilgiYolu.opus !== null) return;
        BilgiYolu.opus = yes;
        Module['audioFormat'] = yes ? 'opus' : 'wav';
        if (!yes) {
          console.warn('this browser cannot decode Ogg Opus: the sounds come as WAV from fallback/');
          BilgiYolu.fetchEarlyFallbacks();
        }
        var w = BilgiYolu.afterProbe;
        BilgiYolu.afterProbe = [];
        w.forEach(function (f) { f(); });
      };
      var said = '';
      try { said = document.createElement('audio').canPlayType('audio/ogg; codecs=opus'); } catch (e) {}
      BilgiYolu.loadMedia();
      var probe = BilgiYolu.mediaProbe;
      if (said === '' || !probe) {
        // No sound list (a page without one reads sounds as they are named) or a plain no.
        decided(said !== '');
        return;
      }
      var bytes;
      try {
        bytes = FS.readFile(probe);
      } catch (e) {
        decided(true);
        return;
      }
      // A browser that says "maybe" may still fail to decode it, and an old one may never call
      // back at all: only a decoded clip counts as a yes.
      var timer = setTimeout(function () { decided(false); }, 10000);
      var answer = function (yes) {
        clearTimeout(timer);
        decided(yes);
      };
      try {
        var p = ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
          function (buffer) { answer(!!buffer && buffer.length > 0); }, function () { answer(false); });
        if (p && p.catch) p.catch(function () { answer(false); });
      } catch (e) {
        answer(false);
      }
    },

    whenProbed: function (then) {
      if (BilgiYolu.opus !== null) then();
      else BilgiYolu.afterProbe.push(then);
    },

    // The short sounds fetched at once when the packed ones cannot be decoded.
    fetchEarlyFallbacks: function () {
      var clips = BilgiYolu.media || {};
      Object.keys(clips).forEach(function (path) {
        if (clips[path].early && clips[path].fallback) BilgiYolu.clip(path, function () {});
      });
    },

    // Where the sound of a .wav the engine names really is (cmake/web_media.py made the list):
    // {packed: a file of the page's own} or {fetch: a URL beside the page}, its WAV copy beside
    // the page (fallback) and its length. Nothing for a file that is not in the list: it is read
    // and decoded as it is.
    mediaEntry: function (path) {
      BilgiYolu.loadMedia();
      return BilgiYolu.media[path] || null;
    },
    mediaProbe: null,

    loadMedia: function () {
      if (!BilgiYolu.media) {
        BilgiYolu.media = {};
        try {
          var list = JSON.parse(FS.readFile('/assets/media.json', {encoding: 'utf8'}));
          BilgiYolu.media = list.clips || {};
          BilgiYolu.mediaProbe = list.probe || null;
        } catch (e) {
          console.warn('the page has no sound list (/assets/media.json): sounds are read as they are named');
        }
      }
    },

    // Calls `then` with the decoded clip, or with null when it cannot be had: each time asked for
    // a file of the page's own, until the next try for one fetched (the network may be back).
    clip: function (path, then) {
      var c = BilgiYolu.clips[path];
      if (c && c.failed) { then(null); return; }
      if (c && c.buffer) { then(c.buffer, c.from); return; }
      if (c) { c.waiting.push(then); return; }
      c = BilgiYolu.clips[path] = {buffer: null, from: null, failed: false, waiting: [then]};
      BilgiYolu.whenProbed(function () { BilgiYolu.load(path, c); });
    },

    load: function (path, c) {
      var ctx = BilgiYolu.audio, entry = BilgiYolu.mediaEntry(path);
      var done = function (buffer, from, fetched) {
        c.buffer = buffer;
        c.from = from;
        c.failed = !buffer;
        if (!buffer && fetched) delete BilgiYolu.clips[path];
        var w = c.waiting;
        c.waiting = [];
        w.forEach(function (f) { f(buffer, from); });
      };
      var decode = function (bytes, from, fetched, otherwise) {
        var failed = false;
        var fail = function () {
          if (failed) return;
          failed = true;
          console.warn('cannot decode the sound ' + from);
          if (otherwise) otherwise();
          else done(null, from, fetched);
        };
        // Newer browsers also reject the promise they return; the callback has it in hand.
        var p = ctx.decodeAudioData(bytes, function (buffer) { done(buffer, from, fetched); }, fail);
        if (p && p.catch) p.catch(fail);
      };
      var get = function (url, otherwise) {
        fetch(url).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function (bytes) { decode(bytes, url, true, otherwise); }, function (e) {
          console.warn('cannot fetch the sound ' + url + ': ' + e.message);
          done(null, url, true);
        });
      };
      // A clip this browser cannot decode, though it decodes Opus, is fetched as WAV too.
      var fallback = entry && entry.fallback ? function () { get(entry.fallback, null); } : null;
      if (entry && fallback && !BilgiYolu.opus) {
        fallback();
        return;
      }
      if (entry && entry.fetch) {
        get(entry.fetch, fallback);
        return;
      }
      var file = entry && entry.packed ? entry.packed : path, bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        console.warn('no sound file ' + path);
        done(null, file, false);
        return;
      }
      decode(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), file, false, fallback);
    },

    // How long the clip lasts: the original's length where the list has it (the game times the
    // end of a sound as the desktop does), else the decoded one's.
    seconds: function (path, buffer) {
      var entry = BilgiYolu.mediaEntry(path);
      return entry && entry.seconds > 0 ? entry.seconds : buffer.duration;
    },

    stopSource: function (v) {
      if (v.source) {
        try { v.source.stop(); } catch (e) {}
        v.source.disconnect();
        v.source = null;
      }
    },
  },

  bilgiyolu_text__deps: ['$BilgiYolu', 'malloc'],
  bilgiyolu_text: function (utf8, px, r, g, b, a, wrap, align, out) {
    var text = UTF8ToString(utf8);
    var font = px + 'px BilgiDejaVu, "DejaVu Sans", sans-serif';
    var ctx = BilgiYolu.canvas2d(1, 1);
    ctx.font = font;
    var lines = BilgiYolu.lines(ctx, text, wrap);
    var widths = lines.map(function (l) { return ctx.measureText(l).width; });
    var w = Math.ceil(Math.max.apply(null, widths.concat([1])));
    // DejaVu Sans: ascent 0.928 and descent 0.236 of the size, no line gap.
    var ascent = Math.ceil(px * 0.928), lineHeight = Math.ceil(px * 1.164);
    var h = lineHeight * lines.length;
    ctx = BilgiYolu.canvas2d(w, h);
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    lines.forEach(function (line, i) {
      var x = align === 1 ? (w - widths[i]) / 2 : align === 2 ? w - widths[i] : 0;
      ctx.fillText(line, x, i * lineHeight + ascent);
    });
    return BilgiYolu.toHeap(ctx, w, h, out);
  },

  bilgiyolu_emoji__deps: ['$BilgiYolu', 'malloc'],
  bilgiyolu_emoji: function (utf8, px, out) {
    var text = UTF8ToString(utf8);
    // Drawn large, cut to what it covers and fitted into a square `px` high, so every emoji
    // fills a square box the same way whatever the font's spacing (as on the desktop).
    var big = 128, side = big * 2;
    var ctx = BilgiYolu.canvas2d(side, side);
    ctx.font = big + 'px "Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", sans-serif';
    ctx.textBaseline = 'middle';
    ctx.textAlign = 'center';
    ctx.fillText(text, side / 2, side / 2);
    var data = ctx.getImageData(0, 0, side, side).data;
    var x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (var y = 0; y < side; ++y)
      for (var x = 0; x < side; ++x)
        if (data[(y * side + x) * 4 + 3] !== 0) {
          if (x < x0) x0 = x;
          if (x > x1) x1 = x;
          if (y < y0) y0 = y;
          if (y > y1) y1 = y;
        }
    if (x1 < 0) return 0;
    var bw = x1 - x0 + 1, bh = y1 - y0 + 1, k = px / Math.max(bw, bh);
    var shot = document.createElement('canvas');
    shot.width = bw;
    shot.height = bh;
    shot.getContext('2d').putImageData(ctx.getImageData(x0, y0, bw, bh), 0, 0);
    ctx = BilgiYolu.canvas2d(px, px);
    ctx.clearRect(0, 0, px, px);
    var w = Math.max(1, Math.round(bw * k)), h = Math.max(1, Math.round(bh * k));
    ctx.drawImage(shot, 0, 0, bw, bh, Math.floor((px - w) / 2), Math.floor((px - h) / 2), w, h);
    return BilgiYolu.toHeap(ctx, px, px, out);
  },

  bilgiyolu_audio_open__deps: ['$BilgiYolu'],
  bilgiyolu_audio_open: function () { return BilgiYolu.ensureAudio() ? 1 : 0; },

  bilgiyolu_audio_voice__deps: ['$BilgiYolu'],
  bilgiyolu_audio_voice: function () {
    var ctx = BilgiYolu.audio, id = BilgiYolu.nextVoice++;
    var gain = ctx.createGain();
    gain.connect(ctx.destination);
    BilgiYolu.voices[id] = {gain: gain, source: null, loop: false, endsAt: 0, request: 0};
    return id;
  },

  bilgiyolu_audio_destroy__deps: ['$BilgiYolu'],
  bilgiyolu_audio_destroy: function (id) {
    var v = BilgiYolu.voices[id];
    if (!v) return;
    BilgiYolu.stopSource(v);
    v.gain.disconnect();
    delete BilgiYolu.voices[id];
  },

  bilgiyolu_audio_play__deps: ['$BilgiYolu'],
  bilgiyolu_audio_play: function (id, pathPtr, loop, volume) {
    var ctx = BilgiYolu.audio, v = BilgiYolu.voices[id];
    if (!v) return;
    var path = UTF8ToString(pathPtr);
    BilgiYolu.stopSource(v);
    var request = ++v.request, askedAt = ctx.currentTime;
    v.loop = !!loop;
    v.gain.gain.value = volume;
    // Until the clip is decoded the voice counts as playing, as it will be in a moment.
    v.endsAt = Infinity;
    var entry = BilgiYolu.mediaEntry(path);
    BilgiYolu.clip(path, function (buffer, from) {
      if (v.request !== request || !BilgiYolu.voices[id]) return;
      if (!buffer) {
        v.endsAt = 0;
        return;
      }
      // A short sound decoded late, or asked for before the first tap, is skipped rather than
      // heard long after what it belonged to. A clip fetched when it is first asked for (a
      // question read aloud) is the answer to that tap: it plays when it arrives.
      var fetched = entry && entry.fetch;
      if (!v.loop && (ctx.state !== 'running' || (!fetched && ctx.currentTime - askedAt > 0.3))) {
        v.endsAt = 0;
        return;
      }
      var s = ctx.createBufferSource();
      s.buffer = buffer;
      s.loop = v.loop;
      s.connect(v.gain);
      s.start();
      Module['soundsStarted']++;
      var played = Module['soundsPlayed'];
      played.push({clip: path, from: from, seconds: buffer.duration, expected: entry ? entry.seconds : null});
      if (played.length > 100) played.shift();
      v.source = s;
      v.endsAt = ctx.currentTime + BilgiYolu.seconds(path, buffer);
    });
  },

  bilgiyolu_audio_stop__deps: ['$BilgiYolu'],
  bilgiyolu_audio_stop: function (id) {
    var v = BilgiYolu.voices[id];
    if (!v) return;
    ++v.request;
    BilgiYolu.stopSource(v);
    v.endsAt = 0;
  },

  bilgiyolu_audio_set_loop__deps: ['$BilgiYolu'],
  bilgiyolu_audio_set_loop: function (id, loop) {
    var v = BilgiYolu.voices[id];
    if (!v) return;
    v.loop = !!loop;
    if (v.source) v.source.loop = v.loop;
  },

  bilgiyolu_audio_set_volume__deps: ['$BilgiYolu'],
  bilgiyolu_audio_set_volume: function (id, volume) {
    var v = BilgiYolu.voices[id];
    if (v) v.gain.gain.value = volume;
  },

  bilgiyolu_audio_playing__deps: ['$BilgiYolu'],
  bilgiyolu_audio_playing: function (id) {
    var v = BilgiYolu.voices[id];
    if (!v) return 0;
    if (v.source && v.loop) return 1;
    return BilgiYolu.audio.currentTime < v.endsAt ? 1 : 0;
  },

  bilgiyolu_canvas_rect: function (out) {
    var r = Module['canvas'].getBoundingClientRect();
    HEAPF32[out >> 2] = r.left;
    HEAPF32[(out >> 2) + 1] = r.top;
    HEAPF32[(out >> 2) + 2] = r.width;
    HEAPF32[(out >> 2) + 3] = r.height;
  },

  bilgiyolu_storage_get__deps: ['malloc'],
  bilgiyolu_storage_get: function (keyPtr) {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(keyPtr)); } catch (e) {}
    if (value === null) return 0;
    var n = lengthBytesUTF8(value) + 1, ptr = _malloc(n);
    if (ptr) stringToUTF8(value, ptr, n);
    return ptr;
  },

  bilgiyolu_storage_set: function (keyPtr, valuePtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  bilgiyolu_origin__deps: ['malloc'],
  bilgiyolu_origin: function () {
    var o = window.location.origin || '';
    var n = lengthBytesUTF8(o) + 1, ptr = _malloc(n);
    if (ptr) stringToUTF8(o, ptr, n);
    return ptr;
  },

  bilgiyolu_query_flag: function (namePtr) {
    var p = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    if (p === null) return -1;
    var n = parseInt(p, 10);
    return isNaN(n) ? 1 : n;
  },

  // A phone or a tablet: a touch screen as the main pointer.
  bilgiyolu_touch_device: function () {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return coarse && navigator.maxTouchPoints > 0 ? 1 : 0;
  },

  bilgiyolu_download: function (data, size, namePtr, typePtr) {
    var bytes = HEAPU8.slice(data, data + size);
    var blob = new Blob([bytes], {type: UTF8ToString(typePtr)});
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(namePtr);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  },

  // The page (and a browser test) can see how far the game has come.
  bilgiyolu_frame_drawn: function (frames) {
    if (frames === 1) Module['firstFrameAt'] = performance.now();
    Module['framesDrawn'] = frames;
  },

  // A phone's keyboard opens only for a text box of the page: an invisible one sits over the
  // game's field being edited, and what is typed into it goes to the game (the taps pass through
  // it to the canvas). Composing (a keyboard's word suggestions, accents) is read when it ends.
  $BilgiYoluText: {
    box: null,
    composing: false,
    watching: false,

    element: function () {
      if (BilgiYoluText.box) return BilgiYoluText.box;
      var b = document.createElement('input');
      b.id = 'bilgiyolu-text';
      b.type = 'text';
      ['autocapitalize', 'autocorrect', 'autocomplete'].forEach(function (a) { b.setAttribute(a, 'off'); });
      b.spellcheck = false;
      b.setAttribute('enterkeyhint', 'done');
      // 16px: a smaller text makes some phones zoom the page into the box.
      b.style.cssText = 'position:fixed;display:none;opacity:0;pointer-events:none;border:0;padding:0;margin:0;' +
        'background:transparent;color:transparent;caret-color:transparent;font-size:16px;z-index:1;';
      b.addEventListener('compositionstart', function () { BilgiYoluText.composing = true; });
      b.addEventListener('compositionend', function () { BilgiYoluText.composing = false; });
      document.body.appendChild(b);
      BilgiYoluText.box = b;
      return b;
    },

    shown: function () {
      var b = BilgiYoluText.box;
      return b && b.style.display !== 'none';
    },
  },

  bilgiyolu_text_box__deps: ['$BilgiYoluText'],
  bilgiyolu_text_box: function (show, left, top, width, height, password, textPtr, reset) {
    var b = BilgiYoluText.element();
    if (!show) {
      if (document.activeElement === b) b.blur();
      b.style.display = 'none';
      BilgiYoluText.composing = false;
      return;
    }
    b.type = password ? 'password' : 'text';
    b.style.left = left + 'px';
    b.style.top = top + 'px';
    b.style.width = Math.max(1, width) + 'px';
    b.style.height = Math.max(1, height) + 'px';
    b.style.display = 'block';
    if (reset) {
      b.value = UTF8ToString(textPtr);
      BilgiYoluText.composing = false;
    }
    if (document.activeElement !== b) b.focus({preventScroll: true});
    try { b.setSelectionRange(b.value.length, b.value.length); } catch (e) {}
  },

  bilgiyolu_text_box_set__deps: ['$BilgiYoluText'],
  bilgiyolu_text_box_set: function (textPtr) {
    var b = BilgiYoluText.element();
    b.value = UTF8ToString(textPtr);
  },

  bilgiyolu_text_box_value__deps: ['$BilgiYoluText', 'malloc'],
  bilgiyolu_text_box_value: function () {
    if (!BilgiYoluText.shown() || BilgiYoluText.composing) return 0;
    var v = BilgiYoluText.box.value, n = lengthBytesUTF8(v) + 1, ptr = _malloc(n);
    if (ptr) stringToUTF8(v, ptr, n);
    return ptr;
  },

  bilgiyolu_text_box_focused__deps: ['$BilgiYoluText'],
  bilgiyolu_text_box_focused: function () {
    return BilgiYoluText.shown() && document.activeElement === BilgiYoluText.box ? 1 : 0;
  },

  // Hidden (another tab, the phone's home screen) or closed: either may be the page's end.
  bilgiyolu_watch_page__deps: ['$BilgiYoluText', 'bilgiyolu_page_hidden'],
  bilgiyolu_watch_page: function () {
    if (BilgiYoluText.watching) return;
    BilgiYoluText.watching = true;
    var hidden = function () { _bilgiyolu_page_hidden(); };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') hidden();
    });
    window.addEventListener('pagehide', hidden);
  },

  // A POST the browser finishes even when the page is gone: fetch with keepalive, or a beacon
  // where fetch knows no keepalive (a beacon's reply is never seen: it ends as a failed request).
  bilgiyolu_keepalive_post__deps: ['malloc', 'bilgiyolu_keepalive_ended'],
  bilgiyolu_keepalive_post: function (id, urlPtr, bodyPtr, timeoutMs) {
    var url = UTF8ToString(urlPtr), body = UTF8ToString(bodyPtr);
    var type = 'application/x-www-form-urlencoded';
    var ended = function (status, bytes) {
      var ptr = 0, n = 0;
      if (bytes && bytes.length) {
        ptr = _malloc(bytes.length);
        if (ptr) {
          HEAPU8.set(bytes, ptr);
          n = bytes.length;
        }
      }
      _bilgiyolu_keepalive_ended(id, status, ptr, n);
    };
    var keepalive = window.Request && 'keepalive' in Request.prototype;
    if (!keepalive || !window.fetch) {
      if (navigator.sendBeacon) navigator.sendBeacon(url, new Blob([body], {type: type}));
      setTimeout(function () { ended(0, null); }, 0);
      return;
    }
    var options = {method: 'POST', body: body, keepalive: true, credentials: 'same-origin', headers: {'Content-Type': type}};
    if (window.AbortController) {
      var controller = new AbortController();
      options.signal = controller.signal;
      setTimeout(function () { controller.abort(); }, timeoutMs);
    }
    fetch(url, options)
      .then(function (r) { return r.arrayBuffer().then(function (b) { ended(r.status, new Uint8Array(b)); }); })
      .catch(function () { ended(0, null); });
  },
});
