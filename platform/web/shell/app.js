// The page around the game: loads the images, sounds and fonts, starts the WebAssembly module,
// and carries the browser's events to it (fingers and mouse, motion, visibility), plus the
// screen: full screen and landscape lock for a turn, the "turn your phone" cover, wake lock.
'use strict';
(function () {
    var GRAVITY = 9.80665;
    var canvas = document.getElementById('canvas');
    var cover = document.getElementById('turnCover');
    var notice = document.getElementById('notice');
    var T = window.Tobrelin = {
        assets: {images: [], imageIndex: {}, sounds: {}},
        // z in the game's convention: -1 screen up, +1 screen down.
        motion: {z: 0, available: false},
        wantsLandscape: false,
    };

    function showNotice(text, seconds) {
        notice.textContent = text;
        notice.classList.add('shown');
        clearTimeout(showNotice.timer);
        showNotice.timer = setTimeout(function () { notice.classList.remove('shown'); }, seconds * 1000);
    }

    // --- Motion -------------------------------------------------------------------------------
    // accelerationIncludingGravity reads +g on z with the screen facing up, in both landscape
    // orientations alike (z is the screen's own axis), so the game's z is -z/g.
    T.setMotionZ = function (z) { T.motion.z = z; T.motion.available = true; };
    window.addEventListener('devicemotion', function (e) {
        var a = e.accelerationIncludingGravity;
        if (!a || a.z === null || a.z === undefined) return;
        T.setMotionZ(-a.z / GRAVITY);
    });
    var motionAsked = false;
    function askForMotion() {
        if (motionAsked) return;
        motionAsked = true;
        if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
            DeviceMotionEvent.requestPermission().then(function (state) {
                if (state !== 'granted') showNotice('Motion access was refused: use the Correct and Pass buttons.', 6);
            }).catch(function () {});
        }
    }

    // --- Sound --------------------------------------------------------------------------------
    var audio = null;
    function unlockAudio() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        if (!audio) {
            audio = new Context();
            Object.keys(T.assets.sounds).forEach(function (name) {
                var data = T.assets.sounds[name];
                if (data instanceof ArrayBuffer) {
                    audio.decodeAudioData(data.slice(0), function (buffer) { T.assets.sounds[name] = buffer; }, function () {});
                }
            });
        }
        if (audio.state === 'suspended') audio.resume();
    }
    T.playClip = function (clip, volume) {
        if (!audio) return;
        var buffer = T.assets.sounds[clip.replace(/\.wav$/, '')];
        if (!(buffer instanceof AudioBuffer)) return;
        var source = audio.createBufferSource();
        var gain = audio.createGain();
        gain.gain.value = Math.max(0, Math.min(1, volume));
        source.buffer = buffer;
        source.connect(gain).connect(audio.destination);
        source.start();
    };

    // --- Screen -------------------------------------------------------------------------------
    var wakeLock = null;
    function portraitNow() { return window.innerHeight > window.innerWidth; }
    function updateCover() {
        var wrong = T.wantsLandscape ? portraitNow() : !portraitNow();
        // Home and results stay usable sideways on a tablet or desktop; only a turn insists.
        cover.classList.toggle('shown', T.wantsLandscape && wrong);
    }
    T.screenWants = function (landscape) {
        T.wantsLandscape = landscape;
        var root = document.documentElement;
        if (landscape) {
            if (!document.fullscreenElement && root.requestFullscreen && !T.scripted) {
                root.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
            }
            if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
            if (navigator.wakeLock && !wakeLock) {
                navigator.wakeLock.request('screen').then(function (lock) { wakeLock = lock; }).catch(function () {});
            }
            if (!T.motion.available) showNotice('No motion sensor found: tap Correct or Pass instead of tilting.', 5);
        } else {
            if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
            if (wakeLock) {
                wakeLock.release().catch(function () {});
                wakeLock = null;
            }
        }
        updateCover();
    };
    window.addEventListener('resize', updateCover);

    // --- Input --------------------------------------------------------------------------------
    var DOWN = 0, MOVE = 1, UP = 2;
    function send(type, e) {
        if (!T.started) return;
        var rect = canvas.getBoundingClientRect();
        var ratio = canvas.width / Math.max(1, rect.width);
        // The mouse is pointer 0; each finger keeps its own id from down to up.
        var id = e.pointerType === 'mouse' ? 0 : 1 + (e.pointerId & 0xffff);
        Module._tob_pointer(type, (e.clientX - rect.left) * ratio, (e.clientY - rect.top) * (canvas.height / Math.max(1, rect.height)), id);
    }
    canvas.addEventListener('pointerdown', function (e) {
        askForMotion();
        unlockAudio();
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        send(DOWN, e);
        e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) { if (e.buttons || e.pointerType !== 'mouse') send(MOVE, e); });
    canvas.addEventListener('pointerup', function (e) {
        send(UP, e);
        // A tap on the canvas takes the focus from the text input; a field still selected after
        // the tap's frame gets it back (still inside the tap, so the on-screen keyboard may open).
        setTimeout(function () { if (typing) sink.focus({preventScroll: true}); }, 40);
    });
    canvas.addEventListener('pointercancel', function (e) { send(UP, e); });

    // --- Keyboard and text -------------------------------------------------------------------
    // The engine's key numbers (platform::Key).
    var KEYS = {ArrowUp: 1, ArrowDown: 2, ArrowLeft: 3, ArrowRight: 4, w: 5, W: 5, s: 6, S: 6, Backspace: 7, Delete: 8,
                Enter: 9, Escape: 10, Home: 11, End: 12};
    var held = {};
    T.keyTilt = function () {
        var up = held[1] || held[5], down = held[2] || held[6];
        return up === down ? 0 : down ? 1 : -1;
    };
    var sink = document.getElementById('textSink');
    var typing = false;
    T.wantText = function (wanted) {
        typing = !!wanted;
        if (typing) sink.focus({preventScroll: true}); else sink.blur();
    };
    function sendText(text) {
        if (!T.started || !text) return;
        var size = Module.lengthBytesUTF8(text) + 1;
        var p = Module._malloc(size);
        Module.stringToUTF8(text, p, size);
        Module._tob_text(p);
        Module._free(p);
    }
    sink.addEventListener('input', function (e) {
        if (e.isComposing) return;  // an input method's word arrives whole when it is done
        sendText(sink.value);
        sink.value = '';
    });
    sink.addEventListener('compositionend', function () { sendText(sink.value); sink.value = ''; });
    function onKey(down, e) {
        var key = KEYS[e.key];
        if (!key || !T.started) return;
        // While typing, letters are text and not tilts.
        if (typing && (key === 5 || key === 6)) return;
        if (!typing || key !== 5 && key !== 6) held[key] = down;
        Module._tob_key(down ? 1 : 0, key);
        if (typing && down && key >= 7) e.preventDefault();
    }
    window.addEventListener('keydown', function (e) { if (!e.repeat || typing) onKey(true, e); });
    window.addEventListener('keyup', function (e) { onKey(false, e); });
    window.addEventListener('blur', function () { held = {}; });

    document.addEventListener('visibilitychange', function () {
        if (T.started) Module._tob_visibility(document.hidden ? 1 : 0);
        if (!document.hidden && T.wantsLandscape) T.screenWants(true);
    });
    T.startLoop = function () { Module._tob_start_loop(); };

    // --- Loading ------------------------------------------------------------------------------
    var params = new URLSearchParams(location.search);
    T.scripted = params.has('script');
    if (T.scripted) T.motion.available = true;  // a script drives the tilt itself

    function loadImage(path) {
        return new Promise(function (resolve) {
            var image = new Image();
            image.onload = function () { resolve(image); };
            image.onerror = function () { console.warn('image not loaded: ' + path); resolve(null); };
            image.src = path;
        });
    }

    var Module = window.Module = {
        canvas: canvas,
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        preRun: [function () {
            Module.addRunDependency('tobrelin-assets');
            fetch('assets.json').then(function (r) { return r.json(); }).then(function (list) {
                var images = list.images.map(function (path) {
                    return loadImage(path).then(function (image) {
                        if (!image) return;
                        // "assets/images/cover_animals.svg" is the game's "images/cover_animals".
                        var name = path.replace(/^assets\//, '').replace(/\.(svg|png)$/, '');
                        T.assets.imageIndex[name] = T.assets.images.length;
                        T.assets.images.push(image);
                    });
                });
                var sounds = list.sounds.map(function (path) {
                    return fetch(path).then(function (r) { return r.arrayBuffer(); }).then(function (data) {
                        T.assets.sounds[path.replace(/^.*\//, '').replace(/\.wav$/, '')] = data;
                    });
                });
                var fonts = document.fonts ? ['400 16px "Tobrelin Sans"', '700 16px "Tobrelin Sans"', '400 16px "Tobrelin Arabic"', '700 16px "Tobrelin Arabic"']
                    .map(function (f) { return document.fonts.load(f, f.indexOf('Arabic') >= 0 ? '\u0627' : 'A').catch(function () {}); }) : [];
                return Promise.all(images.concat(sounds, fonts));
            }).then(function () {
                T.started = true;
                T.loadedMs = performance.now();
                Module.removeRunDependency('tobrelin-assets');
            }).catch(function (error) {
                console.error('could not load the game: ' + error);
            });
        }],
    };

    if ('serviceWorker' in navigator && !T.scripted) {
        navigator.serviceWorker.register('sw.js').catch(function () {});
    }
    var script = document.createElement('script');
    script.src = 'tobrelin.js';
    document.body.appendChild(script);
})();
