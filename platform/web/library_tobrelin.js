// Browser side of the web backend: the canvas renderer, storage, sound, vibration, requests and
// the device's language. Everything the wasm module calls is here; the page (shell/app.js) loads
// the images, sounds and fonts before the module starts and keeps them in Tobrelin.assets.
mergeInto(LibraryManager.library, {
    $TobWeb__postset: 'TobWeb.init();',
    $TobWeb: {
        ctx: null,
        clips: [],
        tinted: null,
        init: function () { TobWeb.tinted = new Map(); },
        context: function () {
            if (!TobWeb.ctx) TobWeb.ctx = Module.canvas.getContext('2d', {alpha: false});
            return TobWeb.ctx;
        },
        colour: function (r, g, b, a) {
            return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
        },
        // Our packaged Noto faces first (Latin, Arabic), then the phone's own fonts, which cover CJK.
        font: function (sizePx, bold, script) {
            var cjk = ['"Noto Sans CJK SC"', '"PingFang SC"', '"Hiragino Sans"', '"Microsoft YaHei"', '"Apple SD Gothic Neo"'];
            if (script === 3) cjk = ['"Noto Sans CJK JP"', '"Hiragino Sans"', '"Yu Gothic"'].concat(cjk);
            if (script === 4) cjk = ['"Noto Sans CJK KR"', '"Apple SD Gothic Neo"', '"Malgun Gothic"'].concat(cjk);
            return (bold ? 'bold ' : '') + sizePx + 'px "Tobrelin Sans", "Tobrelin Arabic", ' + cjk.join(', ') + ', sans-serif';
        },
        // Base direction of a paragraph: its first strong character.
        rightToLeft: function (text) {
            var m = /[A-Za-z\u00C0-\u024F\u0370-\u03FF\u0400-\u04FF\u3040-\u9FFF\uAC00-\uD7AF]|[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/.exec(text);
            return !!m && /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/.test(m[0]);
        },
        graphemes: function (text) {
            if (typeof Intl !== 'undefined' && Intl.Segmenter) {
                return Array.from(new Intl.Segmenter(undefined, {granularity: 'grapheme'}).segment(text), function (s) { return s.segment; });
            }
            return Array.from(text);
        },
        utf8Length: function (text) { return lengthBytesUTF8(text); },
        // Lines of a text as the canvas draws them: greedy wrapping at spaces (and between any two
        // CJK characters), a word wider than the box cut between characters when breakWords is set.
        layOut: function (text, sizePx, bold, wrap, maxWidth, lineSpacing, breakWords, script) {
            var ctx = TobWeb.context();
            ctx.font = TobWeb.font(sizePx, bold, script);
            var lineHeight = sizePx * 1.362 * lineSpacing;
            var lines = [];
            var paragraphs = text.split('\n');
            var offset = 0;  // UTF-16 index of the paragraph in text
            var width = function (s) { return ctx.measureText(s).width; };
            paragraphs.forEach(function (para) {
                var rtl = TobWeb.rightToLeft(para);
                var push = function (begin, end) {
                    var s = para.substring(begin, end).replace(/\s+$/, '');
                    lines.push({text: s, begin: offset + begin, end: offset + begin + s.length, width: width(s), rtl: rtl});
                };
                if (!wrap || maxWidth <= 0) {
                    push(0, para.length);
                } else {
                    // Break opportunities: after spaces, and around CJK characters.
                    var tokens = para.match(/[\u3000-\u9FFF\uAC00-\uD7AF\uFF00-\uFFEF]|[^\s\u3000-\u9FFF\uAC00-\uD7AF\uFF00-\uFFEF]+\s*|\s+/g) || [''];
                    var lineStart = 0, pos = 0, current = '';
                    tokens.forEach(function (token) {
                        var candidate = current + token;
                        if (current !== '' && width(candidate.replace(/\s+$/, '')) > maxWidth) {
                            push(lineStart, pos);
                            lineStart = pos;
                            current = '';
                            candidate = token;
                        }
                        if (breakWords && width(candidate.replace(/\s+$/, '')) > maxWidth) {
                            // Cut the word between user-perceived characters.
                            var piece = current;
                            var at = pos;
                            TobWeb.graphemes(token).forEach(function (g) {
                                if (piece !== '' && width((piece + g).replace(/\s+$/, '')) > maxWidth && !/^\s+$/.test(g)) {
                                    push(lineStart, at);
                                    lineStart = at;
                                    piece = '';
                                }
                                piece += g;
                                at += g.length;
                            });
                            current = piece;
                        } else {
                            current = candidate;
                        }
                        pos += token.length;
                    });
                    push(lineStart, para.length);
                }
                offset += para.length + 1;
            });
            var widest = 0;
            lines.forEach(function (l) { widest = Math.max(widest, l.width); });
            return {lines: lines, width: widest, height: lines.length * lineHeight, lineHeight: lineHeight};
        },
        tintedImage: function (id, r, g, b, a, grey) {
            var image = Tobrelin.assets.images[id - 1];
            if (!image) return null;
            if (r === 255 && g === 255 && b === 255 && !grey) return image;
            var key = id + ':' + r + ':' + g + ':' + b + ':' + grey;
            var cached = TobWeb.tinted.get(key);
            if (cached) return cached;
            var c = document.createElement('canvas');
            c.width = image.width;
            c.height = image.height;
            var t = c.getContext('2d');
            t.drawImage(image, 0, 0);
            if (grey) {
                var pixels = t.getImageData(0, 0, c.width, c.height);
                var d = pixels.data;
                for (var i = 0; i < d.length; i += 4) {
                    var l = 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
                    d[i] = d[i + 1] = d[i + 2] = l;
                }
                t.putImageData(pixels, 0, 0);
            }
            if (r !== 255 || g !== 255 || b !== 255) {
                t.globalCompositeOperation = 'multiply';
                t.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
                t.fillRect(0, 0, c.width, c.height);
                t.globalCompositeOperation = 'destination-in';
                t.drawImage(image, 0, 0);
            }
            if (TobWeb.tinted.size > 512) TobWeb.tinted.clear();
            TobWeb.tinted.set(key, c);
            return c;
        },
        flipH: false,
        flipV: false,
        audio: null,
        buffers: {},
    },

    tob_canvas_size__deps: ['$TobWeb'],
    tob_canvas_size: function (outW, outH) {
        var ratio = window.devicePixelRatio || 1;
        HEAP32[outW >> 2] = Math.max(1, Math.round(window.innerWidth * ratio));
        HEAP32[outH >> 2] = Math.max(1, Math.round(window.innerHeight * ratio));
    },
    tob_begin_frame__deps: ['$TobWeb'],
    tob_begin_frame: function (w, h, r, g, b, a) {
        var canvas = Module.canvas;
        if (canvas.width !== w || canvas.height !== h) {
            canvas.width = w;
            canvas.height = h;
        }
        // Shown whole and undistorted: a portrait screen on a landscape page (home on a tablet held
        // sideways, a desktop window) stands in the middle with the page's colour on both sides.
        var scale = Math.min(window.innerWidth / w, window.innerHeight / h);
        var cssW = Math.round(w * scale) + 'px', cssH = Math.round(h * scale) + 'px';
        if (canvas.style.width !== cssW || canvas.style.height !== cssH) {
            canvas.style.width = cssW;
            canvas.style.height = cssH;
        }
        var ctx = TobWeb.context();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.fillStyle = TobWeb.colour(r, g, b, 255);
        ctx.fillRect(0, 0, w, h);
    },
    tob_fill_rect__deps: ['$TobWeb'],
    tob_fill_rect: function (x, y, w, h, r, g, b, a, radius) {
        var ctx = TobWeb.context();
        ctx.fillStyle = TobWeb.colour(r, g, b, a);
        radius = Math.min(radius, w / 2, h / 2);
        if (radius > 0.5) {
            ctx.beginPath();
            if (ctx.roundRect) {
                ctx.roundRect(x, y, w, h, radius);
            } else {
                ctx.moveTo(x + radius, y);
                ctx.arcTo(x + w, y, x + w, y + h, radius);
                ctx.arcTo(x + w, y + h, x, y + h, radius);
                ctx.arcTo(x, y + h, x, y, radius);
                ctx.arcTo(x, y, x + w, y, radius);
                ctx.closePath();
            }
            ctx.fill();
        } else {
            ctx.fillRect(x, y, w, h);
        }
    },
    tob_set_flip__deps: ['$TobWeb'],
    tob_set_flip: function (h, v) { TobWeb.flipH = !!h; TobWeb.flipV = !!v; },
    tob_texture_id__deps: ['$TobWeb'],
    tob_texture_id: function (namePtr, outW, outH) {
        var index = Tobrelin.assets.imageIndex[UTF8ToString(namePtr)];
        if (index === undefined) return 0;
        var image = Tobrelin.assets.images[index];
        HEAP32[outW >> 2] = image.width;
        HEAP32[outH >> 2] = image.height;
        return index + 1;
    },
    tob_draw_texture__deps: ['$TobWeb'],
    tob_draw_texture: function (id, x, y, w, h, r, g, b, a, grey) {
        var image = TobWeb.tintedImage(id, r, g, b, a, grey);
        if (!image || a === 0) return;
        var ctx = TobWeb.context();
        ctx.save();
        ctx.globalAlpha = a / 255;
        if (TobWeb.flipH || TobWeb.flipV) {
            ctx.translate(x + (TobWeb.flipH ? w : 0), y + (TobWeb.flipV ? h : 0));
            ctx.scale(TobWeb.flipH ? -1 : 1, TobWeb.flipV ? -1 : 1);
            ctx.drawImage(image, 0, 0, w, h);
        } else {
            ctx.drawImage(image, x, y, w, h);
        }
        ctx.restore();
    },
    tob_push_clip__deps: ['$TobWeb'],
    tob_push_clip: function (x, y, w, h) {
        var ctx = TobWeb.context();
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
    },
    tob_pop_clip__deps: ['$TobWeb'],
    tob_pop_clip: function () { TobWeb.context().restore(); },
    // Lays out a text; returns a JSON description of its lines (malloc'd, the caller frees it).
    tob_lay_out_text__deps: ['$TobWeb', 'malloc'],
    tob_lay_out_text: function (textPtr, sizePx, bold, wrap, maxWidth, lineSpacing, breakWords, script, clusters) {
        var text = UTF8ToString(textPtr);
        var layout = TobWeb.layOut(text, sizePx, bold, wrap, maxWidth, lineSpacing, breakWords, script);
        var ctx = TobWeb.context();
        var out = {w: layout.width, h: layout.height, lh: layout.lineHeight, lines: []};
        layout.lines.forEach(function (l) {
            var line = {b: lengthBytesUTF8(text.substring(0, l.begin)), e: lengthBytesUTF8(text.substring(0, l.end)),
                        w: l.width, rtl: l.rtl, c: []};
            if (clusters) {
                // Each character's box: left to right in logical order for a left-to-right line,
                // mirrored for a right-to-left one (mixed runs are approximated).
                var before = 0;
                var bytes = line.b;
                TobWeb.graphemes(l.text).forEach(function (g) {
                    var end = ctx.measureText(l.text.substring(0, before + g.length)).width;
                    var start = ctx.measureText(l.text.substring(0, before)).width;
                    var size = lengthBytesUTF8(g);
                    line.c.push([bytes, bytes + size, l.rtl ? l.width - end : start, end - start]);
                    bytes += size;
                    before += g.length;
                });
                if (l.rtl) line.c.reverse();
            }
            out.lines.push(line);
        });
        var json = JSON.stringify(out);
        var size = lengthBytesUTF8(json) + 1;
        var ptr = _malloc(size);
        stringToUTF8(json, ptr, size);
        return ptr;
    },
    tob_draw_text__deps: ['$TobWeb'],
    tob_draw_text: function (textPtr, sizePx, bold, wrap, lineSpacing, breakWords, script, alignH, alignV,
                             x, y, w, h, r, g, b, a) {
        if (a === 0) return;
        var text = UTF8ToString(textPtr);
        var layout = TobWeb.layOut(text, sizePx, bold, wrap, w, lineSpacing, breakWords, script);
        var ctx = TobWeb.context();
        ctx.save();
        ctx.font = TobWeb.font(sizePx, bold, script);
        ctx.fillStyle = TobWeb.colour(r, g, b, a);
        ctx.textBaseline = 'middle';
        ctx.textAlign = 'left';
        var top = y + (h - layout.height) * (alignV === 0 ? 0 : alignV === 1 ? 0.5 : 1);
        if (TobWeb.flipH || TobWeb.flipV) {
            ctx.translate(x + (TobWeb.flipH ? w : 0), y + (TobWeb.flipV ? h : 0));
            ctx.scale(TobWeb.flipH ? -1 : 1, TobWeb.flipV ? -1 : 1);
            ctx.translate(-x, -y);
        }
        layout.lines.forEach(function (l, i) {
            var left = x + (w - l.width) * (alignH === 0 ? 0 : alignH === 1 ? 0.5 : 1);
            ctx.direction = l.rtl ? 'rtl' : 'ltr';
            ctx.textAlign = l.rtl ? 'right' : 'left';
            ctx.fillText(l.text, l.rtl ? left + l.width : left, top + (i + 0.5) * layout.lineHeight);
        });
        ctx.restore();
    },
    tob_save_screenshot: function (namePtr) {
        try {
            window.tobrelinScreenshots = window.tobrelinScreenshots || {};
            window.tobrelinScreenshots[UTF8ToString(namePtr)] = Module.canvas.toDataURL('image/png');
            return 1;
        } catch (e) {
            return 0;
        }
    },

    // Storage: one localStorage entry per file; setItem replaces a value whole or not at all.
    tob_storage_read__deps: ['malloc'],
    tob_storage_read: function (namePtr) {
        var value;
        try {
            value = window.localStorage.getItem('tobrelin/' + UTF8ToString(namePtr));
        } catch (e) {
            value = null;
        }
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var ptr = _malloc(size);
        stringToUTF8(value, ptr, size);
        return ptr;
    },
    tob_storage_write: function (namePtr, valuePtr, length) {
        try {
            var value = UTF8ToString(valuePtr, length);
            window.localStorage.setItem('tobrelin/' + UTF8ToString(namePtr), value);
            return window.localStorage.getItem('tobrelin/' + UTF8ToString(namePtr)) === value ? 1 : 0;
        } catch (e) {
            return 0;  // quota exceeded or storage switched off: the old value stays
        }
    },
    tob_storage_remove: function (namePtr) {
        try { window.localStorage.removeItem('tobrelin/' + UTF8ToString(namePtr)); } catch (e) {}
    },

    tob_audio_play__deps: ['$TobWeb'],
    tob_audio_play: function (clipPtr, volume) {
        if (Tobrelin.playClip) Tobrelin.playClip(UTF8ToString(clipPtr), volume);
    },
    tob_vibrate: function (patternPtr, count) {
        // Browsers refuse (and complain of) vibration before the player has touched the page.
        if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return;
        var pattern = [];
        for (var i = 0; i < count; ++i) pattern.push(HEAP32[(patternPtr >> 2) + i]);
        try { navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern); } catch (e) {}
    },
    tob_open_url: function (urlPtr) {
        var url = UTF8ToString(urlPtr);
        if (!/^(https?:|mailto:)/i.test(url)) return 0;
        var opened = window.open(url, '_blank', 'noopener');
        return opened === null ? 1 : 1;  // noopener windows report null even when they open
    },
    tob_languages__deps: ['malloc'],
    tob_languages: function () {
        var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ''];
        var text = list.join(',');
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        return ptr;
    },
    // One GET through fetch, never from a cache; the answer comes back through tob_http_done.
    tob_http_get: function (id, urlPtr, readBody, maxBytes) {
        var url = UTF8ToString(urlPtr);
        var done = function (status, body, error) {
            var bodySize = lengthBytesUTF8(body) + 1, errorSize = lengthBytesUTF8(error) + 1;
            var b = _malloc(bodySize), e = _malloc(errorSize);
            stringToUTF8(body, b, bodySize);
            stringToUTF8(error, e, errorSize);
            Module._tob_http_done(id, status, b, e);
            _free(b);
            _free(e);
        };
        var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
        var timer = setTimeout(function () { if (controller) controller.abort(); }, 15000);
        fetch(url, {cache: 'no-store', credentials: 'omit', redirect: 'follow', signal: controller ? controller.signal : undefined})
            .then(function (response) {
                if (!readBody) {
                    clearTimeout(timer);
                    if (controller) controller.abort();
                    done(response.status, '', '');
                    return;
                }
                return response.text().then(function (body) {
                    clearTimeout(timer);
                    if (maxBytes > 0 && lengthBytesUTF8(body) > maxBytes) {
                        done(response.status, '', 'reply larger than ' + maxBytes + ' bytes');
                    } else {
                        done(response.status, body, '');
                    }
                });
            })
            .catch(function (error) {
                clearTimeout(timer);
                done(0, '', String(error && error.message || error || 'request failed'));
            });
    },
    tob_http_get__deps: ['malloc', 'free'],
    // The sensor's reading; without one, the keyboard's tilt (Up/W and Down/S) as on the desktop.
    tob_motion_z: function () {
        if (!Tobrelin.motion) return 0;
        return Tobrelin.motion.available ? Tobrelin.motion.z : Tobrelin.keyTilt();
    },
    tob_motion_available: function () { return Tobrelin.motion && Tobrelin.motion.available ? 1 : 0; },
    tob_screen_wants: function (landscape) { if (Tobrelin.screenWants) Tobrelin.screenWants(!!landscape); },
    tob_console: function (level, linePtr) {
        var line = UTF8ToString(linePtr);
        if (level === 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
    },
});
