// The code scanner: the camera's live picture, read for QR, Code 128, Code 39 and EAN/UPC codes. The host sends
// "start" and "stop"; the page answers "ready" once it can take them, then "result" with the code's text, "cancel"
// when the user gives up, or "error" when the camera or the decoder cannot be had.
(function () {
  'use strict';

  var path = location.pathname.replace(/^\/+|\/+$/g, '').toLowerCase();
  if (path !== 'scanner') return;
  window.vanrikPage = 'scanner';

  var english = /^en\b/i.test(navigator.language || '');
  var TEXTS = english ? {
    title: 'Scan code',
    aim: 'Hold the code in front of the camera.',
    starting: 'Starting the camera…',
    idle: 'The scanner is paused.',
    read: 'Code read:',
    done: 'The code was read.',
    cancel: 'Cancel',
    noCamera: 'No camera was found. Connect a camera or type the code.',
    denied: 'The camera may not be used. Allow the camera or type the code.',
    busy: 'The camera is in use by another program.',
    noDecoder: 'This installation cannot read codes: its code reader is missing.'
  } : {
    title: 'Code scannen',
    aim: 'Halten Sie den Code vor die Kamera.',
    starting: 'Die Kamera wird gestartet …',
    idle: 'Der Scanner ist angehalten.',
    read: 'Gelesener Code:',
    done: 'Der Code wurde gelesen.',
    cancel: 'Abbrechen',
    noCamera: 'Es wurde keine Kamera gefunden. Schließen Sie eine Kamera an oder geben Sie den Code ein.',
    denied: 'Die Kamera darf nicht verwendet werden. Erlauben Sie die Kamera oder geben Sie den Code ein.',
    busy: 'Die Kamera wird von einem anderen Programm verwendet.',
    noDecoder: 'Diese Installation kann keine Codes lesen: Ihr Codeleser fehlt.'
  };
  // Frames are read at most this wide: enough for a code that fills a fair part of the picture, and bounded work.
  var MAX_WIDTH = 960;
  var INTERVAL_MS = 120;
  var SHOW_RESULT_MS = 400;

  var state = { decoder: null, stream: null, scanning: false, timer: 0, generation: 0, done: false };
  var video, canvas, status, result, resultText;

  function post(type, message) {
    window.external.invoke(JSON.stringify({ target: 'scanner', messageType: type, message: message === undefined ? null : message }));
  }

  function show(text, kind) {
    status.textContent = text;
    status.className = 'status' + (kind ? ' ' + kind : '');
  }

  function build() {
    document.documentElement.lang = english ? 'en' : 'de';
    document.title = TEXTS.title;
    document.body.className = 'scanner';
    document.body.textContent = '';
    var main = document.createElement('main');
    main.id = 'scanner';
    main.setAttribute('aria-label', TEXTS.title);
    video = document.createElement('video');
    video.id = 'camera';
    video.muted = true;
    video.setAttribute('playsinline', '');
    video.setAttribute('aria-hidden', 'true');
    var aim = document.createElement('div');
    aim.className = 'aim';
    aim.setAttribute('aria-hidden', 'true');
    // A reader hears each new status as it comes, without leaving the page's buttons.
    status = document.createElement('p');
    status.id = 'status';
    status.setAttribute('role', 'status');
    status.setAttribute('aria-live', 'polite');
    status.setAttribute('aria-atomic', 'true');
    result = document.createElement('div');
    result.className = 'result';
    result.hidden = true;
    result.setAttribute('role', 'status');
    var label = document.createElement('span');
    label.textContent = TEXTS.read;
    resultText = document.createElement('strong');
    resultText.id = 'code';
    result.appendChild(label);
    result.appendChild(resultText);
    var cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.id = 'cancel';
    cancel.textContent = TEXTS.cancel;
    cancel.addEventListener('click', function () {
      stop();
      post('cancel');
    });
    main.appendChild(video);
    main.appendChild(aim);
    main.appendChild(result);
    main.appendChild(status);
    main.appendChild(cancel);
    document.body.appendChild(main);
    canvas = document.createElement('canvas');
    show(TEXTS.idle);
  }

  function makeDecoder() {
    var Z = window.ZXing;
    if (!Z || !Z.MultiFormatReader) return null;
    var hints = new Map();
    var F = Z.BarcodeFormat;
    hints.set(Z.DecodeHintType.POSSIBLE_FORMATS,
      [F.QR_CODE, F.CODE_128, F.CODE_39, F.EAN_13, F.EAN_8, F.UPC_A, F.UPC_E]);
    hints.set(Z.DecodeHintType.TRY_HARDER, true);
    var reader = new Z.MultiFormatReader();
    reader.setHints(hints);
    return {
      read: function (luminance, width, height) {
        try {
          var source = new Z.RGBLuminanceSource(luminance, width, height);
          return reader.decode(new Z.BinaryBitmap(new Z.HybridBinarizer(source))).getText();
        } catch (e) {
          return null; // nothing readable in this frame
        } finally {
          reader.reset();
        }
      }
    };
  }

  function loadDecoder(done) {
    var script = document.createElement('script');
    script.src = '/vendor/zxing.min.js';
    script.onload = function () { state.decoder = makeDecoder(); done(); };
    script.onerror = function () { done(); };
    document.head.appendChild(script);
  }

  function releaseCamera() {
    if (state.stream) state.stream.getTracks().forEach(function (track) { track.stop(); });
    state.stream = null;
    video.srcObject = null;
  }

  function stop() {
    state.generation++;
    state.scanning = false;
    clearTimeout(state.timer);
    releaseCamera();
    if (!state.done) show(TEXTS.idle);
  }

  function fail(text) {
    stop();
    show(text, 'error');
    post('error');
  }

  function cameraFailure(error) {
    var name = error && error.name;
    if (name === 'NotAllowedError' || name === 'SecurityError') return TEXTS.denied;
    if (name === 'NotReadableError' || name === 'AbortError') return TEXTS.busy;
    return TEXTS.noCamera;
  }

  function readFrame(generation) {
    if (generation !== state.generation || !state.scanning) return;
    var width = video.videoWidth, height = video.videoHeight;
    if (width > 0 && height > 0) {
      var scale = Math.min(1, MAX_WIDTH / width);
      var w = Math.max(1, Math.round(width * scale)), h = Math.max(1, Math.round(height * scale));
      canvas.width = w;
      canvas.height = h;
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(video, 0, 0, w, h);
      var rgba = context.getImageData(0, 0, w, h).data;
      var luminance = new Uint8ClampedArray(w * h);
      for (var i = 0, p = 0; i < luminance.length; i++, p += 4)
        luminance[i] = (rgba[p] * 299 + rgba[p + 1] * 587 + rgba[p + 2] * 114) / 1000;
      var text = state.decoder.read(luminance, w, h);
      if (text !== null) {
        found(text);
        return;
      }
    }
    state.timer = setTimeout(function () { readFrame(generation); }, INTERVAL_MS);
  }

  function found(text) {
    state.done = true;
    state.scanning = false;
    video.pause();
    resultText.textContent = text;
    result.hidden = false;
    show(TEXTS.done, 'ok');
    // The planner sees the code over the picture it was read from for a moment before the host closes the
    // scanner (and stops the camera).
    setTimeout(function () {
      state.done = false;
      post('result', text);
    }, SHOW_RESULT_MS);
  }

  function start() {
    if (state.scanning) return;
    releaseCamera(); // the picture a code was read from, if the host did not stop in between
    result.hidden = true;
    if (!state.decoder) {
      fail(TEXTS.noDecoder);
      return;
    }
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      fail(TEXTS.noCamera);
      return;
    }
    var generation = ++state.generation;
    state.scanning = true;
    show(TEXTS.starting);
    navigator.mediaDevices.getUserMedia({ audio: false, video: { facingMode: 'environment', width: { ideal: 1280 } } })
      .then(function (stream) {
        if (generation !== state.generation) {
          stream.getTracks().forEach(function (track) { track.stop(); });
          return;
        }
        state.stream = stream;
        video.srcObject = stream;
        return video.play().then(function () {
          show(TEXTS.aim);
          readFrame(generation);
        });
      })
      .catch(function (error) {
        if (generation === state.generation) fail(cameraFailure(error));
      });
  }

  function onMessage(event) {
    var data = event.data;
    if (!data || data.target !== 'scanner' || data.messageType !== 'action') return;
    if (data.message === 'start') start();
    else if (data.message === 'stop') stop();
  }

  function init() {
    build();
    window.vanrikHost.addEventListener('message', onMessage);
    loadDecoder(function () {
      post('domloaded');
      post('ready');
    });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init); else init();
})();
