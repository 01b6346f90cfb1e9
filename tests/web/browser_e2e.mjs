// End-to-end test of the browser build in Debian's headless chromium, driven through the DevTools
// protocol: serves build/web/ from 127.0.0.1, plays the first start, a 30 s turn with simulated
// devicemotion events (two guesses and a pass) and the results, in English and in Arabic, at a
// phone's landscape and portrait size; fails on any console error or a wrong result. Screenshots go
// to OUT (default build/web-shots). Run: node --experimental-websocket tests/web/browser_e2e.mjs SITE [OUT]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const site = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'build/web-shots');
fs.mkdirSync(out, { recursive: true });
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
    '.svg': 'image/svg+xml', '.png': 'image/png', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json',
    '.data': 'application/octet-stream' };
let transferred = 0;

// The site, plus the reachability page the browser build asks (it answers with CORS headers).
const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/reachability') {
        res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
        res.end('ok');
        return;
    }
    const file = path.normalize(path.join(site, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404);
        res.end();
        return;
    }
    const body = fs.readFileSync(file);
    transferred += body.length;
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tobrelin-chromium-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--autoplay-policy=no-user-gesture-required', 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
const chromium = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
const wsUrl = await new Promise((resolve, reject) => {
    let text = '';
    chromium.stderr.on('data', (d) => {
        text += d;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (m) resolve(m[1]);
    });
    chromium.on('exit', () => reject(new Error('chromium ended: ' + text)));
});
const version = await (await fetch(wsUrl.replace('ws://', 'http://').replace(/\/devtools\/browser.*/, '/json/list'))).json();
const page = version.find((t) => t.type === 'page');
const ws = new WebSocket(page.webSocketDebuggerUrl);
await new Promise((resolve) => ws.addEventListener('open', resolve));
let nextId = 1;
const waiting = new Map();
const listeners = [];
ws.addEventListener('message', (event) => {
    const message = JSON.parse(event.data);
    if (message.id && waiting.has(message.id)) {
        const { resolve, reject } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error))); else resolve(message.result);
    } else if (message.method) {
        listeners.forEach((l) => l(message));
    }
});
const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params }));
});

const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); console.log((ok ? 'ok   ' : 'FAIL ') + what); };

// The script of a first start and one turn; the motion schedule is kept by script frame.
function frameCount(script) {
    let frames = 0;
    for (const line of script.split('\n')) {
        const [word, arg] = line.trim().split(/\s+/);
        if (word === 'wait') frames += Math.round(Number(arg) * 60);
        else if (word === 'frames') frames += Number(arg);
        else if (word === 'tap' || word === 'touch') frames += 2;
        else if (word === 'focus') frames += 1;
    }
    return frames;
}
const FIRST_START = 'wait 1\ntap #btnAgree\nwait 4\ntap #btnChange\nwait 0.5\ntap #btnCloseHowTo\nwait 0.5\n';

async function play(language, width, height, tag) {
    const consoleLines = [];
    const errors = [];
    const listener = (m) => {
        if (m.method === 'Runtime.consoleAPICalled') {
            const text = m.params.args.map((a) => a.value !== undefined ? String(a.value) : a.description || '').join(' ');
            consoleLines.push(text);
            if (m.params.type === 'error') errors.push(text);
        } else if (m.method === 'Runtime.exceptionThrown') {
            errors.push(m.params.exceptionDetails.text + ' ' + (m.params.exceptionDetails.exception || {}).description);
        } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
            errors.push(m.params.entry.text + ' ' + (m.params.entry.url || ''));
        }
    };
    listeners.push(listener);
    await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
    await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    const before = FIRST_START + 'screenshot home.png\ntap #listCard_0\nwait 0.5\ntap #btnMinus\ntap #btnPlay\nwait 6.6\nscreenshot word.png\n';
    const tiltStart = frameCount(before);
    // Down (guessed), up (pass), down (guessed): each held 0.2 s, then upright for 0.4 s.
    const motion = [];
    let frame = tiltStart;
    for (const z of [1, -1, 1]) {
        motion.push([frame, z]);
        motion.push([frame + 12, 0]);
        frame += 36;
    }
    const script = before + 'wait 2.2\n' + 'wait 30\nexpect #finishPanel visible\nexpect #txtGot text=2\nscreenshot results.png\ndump\n';
    const schedule = JSON.stringify(motion);
    await send('Page.addScriptToEvaluateOnNewDocument', { source: `
        (function () {
            var plan = ${schedule};
            var gravity = 9.80665;
            window.addEventListener('DOMContentLoaded', function () {
                Tobrelin.onScriptFrame = function (frame) {
                    plan.forEach(function (step) {
                        if (step[0] !== frame) return;
                        // The game's z is -z/g of the sensor: screen down (+1) reads -g.
                        window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
                            accelerationIncludingGravity: {x: 0, y: 0, z: -step[1] * gravity}, interval: 16}));
                    });
                };
            });
        })();` });
    // Each run is a first visit: no saved settings, nothing cached.
    await send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    await send('Network.clearBrowserCache');
    const started = Date.now();
    transferred = 0;
    const query = new URLSearchParams({ script, 'device-language': language, seed: '7', ads: 'fill=1,latency=1,reward=complete' });
    await send('Page.navigate', { url: `${origin}/index.html?${query}` });
    // The page as the player sees it during the turn (the cover when the phone is held upright).
    let turnShot = null;
    const turnWatch = setInterval(async () => {
        if (turnShot) return;
        const state = await send('Runtime.evaluate', { expression: '!!(window.Tobrelin && Tobrelin.wantsLandscape)', returnByValue: true });
        if (state.result.value && !turnShot) {
            turnShot = 'taking';
            await new Promise((r) => setTimeout(r, 1500));
            turnShot = await send('Page.captureScreenshot', { format: 'png' });
        }
    }, 250);
    const exit = await new Promise((resolve) => {
        const timer = setInterval(() => {
            const line = consoleLines.find((l) => l.startsWith('tobrelin-exit '));
            if (line) { clearInterval(timer); resolve(Number(line.slice(14))); }
            // An uncaught exception stops the game's frames: no exit line will come.
            if (Date.now() - started > 180000 || errors.some((e) => e.startsWith('Uncaught'))) { clearInterval(timer); resolve(-1); }
        }, 100);
    });
    clearInterval(turnWatch);
    if (turnShot && turnShot.data) fs.writeFileSync(path.join(out, `${tag}-page-turn.png`), Buffer.from(turnShot.data, 'base64'));
    const seconds = (Date.now() - started) / 1000;
    const loaded = await send('Runtime.evaluate', { expression: 'Tobrelin.loadedMs', returnByValue: true });
    const home = await send('Runtime.evaluate', { expression: '(Tobrelin.sceneTimes || {}).HomeScene', returnByValue: true });
    const shots = await send('Runtime.evaluate', { expression: 'JSON.stringify(window.tobrelinScreenshots || {})', returnByValue: true });
    for (const [name, url] of Object.entries(JSON.parse(shots.result.value))) {
        fs.writeFileSync(path.join(out, `${tag}-${name}`), Buffer.from(url.split(',')[1], 'base64'));
    }
    const page = await send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(out, `${tag}-page.png`), Buffer.from(page.data, 'base64'));
    listeners.splice(listeners.indexOf(listener), 1);

    console.log(`${tag}: script ran in ${seconds.toFixed(1)} s, page load to game start ${(loaded.result.value / 1000).toFixed(2)} s, ` +
        `to the home screen ${(home.result.value / 1000).toFixed(2)} s, ` +
        `${(transferred / 1e6).toFixed(2)} MB transferred`);
    check(exit === 0, `${tag}: the script ends with tobrelin-exit 0 (got ${exit})`);
    check(errors.length === 0, `${tag}: no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
    const dumpLine = consoleLines.find((l) => l.startsWith('tobrelin-dump '));
    const dump = dumpLine ? JSON.parse(dumpLine.slice(14)) : null;
    check(dump && Array.isArray(dump.nodes) && dump.nodes.some((n) => n.name === 'finishPanel' && n.visible),
        `${tag}: the dump shows the results`);
    return transferred;
}

// The installable offline app: a visit without a script registers the service worker, which keeps
// only the app's own files; the next visit starts with the network off.
async function offline() {
    const errors = [];
    const listener = (m) => {
        if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') errors.push(m.params.args.map((a) => a.value).join(' '));
        if (m.method === 'Runtime.exceptionThrown') errors.push(m.params.exceptionDetails.text);
        // Offline, the network check's own request fails: that is the check doing its job.
        if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error' && !/reachability\.txt/.test(m.params.entry.url || '')) {
            errors.push(m.params.entry.text + ' ' + (m.params.entry.url || ''));
        }
    };
    listeners.push(listener);
    await send('Emulation.setDeviceMetricsOverride', { width: 412, height: 915, deviceScaleFactor: 1, mobile: true });
    await send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    await send('Network.clearBrowserCache');
    const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;
    const until = async (expression, seconds) => {
        for (let i = 0; i < seconds * 10; ++i) {
            if (await evaluate(expression).catch(() => false)) return true;
            await new Promise((r) => setTimeout(r, 100));
        }
        return false;
    };
    await send('Page.navigate', { url: `${origin}/index.html` });
    check(await until('!!(window.Tobrelin && Tobrelin.sceneTimes && Tobrelin.sceneTimes.HomeScene)', 30), 'a plain visit reaches the home screen');
    console.log(`plain first visit: page load to the home screen ${((await evaluate('Tobrelin.sceneTimes.HomeScene')) / 1000).toFixed(2)} s`);
    check(await until('navigator.serviceWorker.ready.then(function (r) { return !!r.active && r.active.state === "activated"; })', 30),
        'the service worker is active');
    const cached = await evaluate(`caches.keys().then(function (keys) { return Promise.all(keys.map(function (k) {
        return caches.open(k).then(function (c) { return c.keys(); }).then(function (rs) { return rs.map(function (r) { return r.url; }); }); })); })
        .then(function (lists) { return [].concat.apply([], lists); })`);
    check(cached.length > 0 && cached.every((u) => u.startsWith(origin + '/')), `the cache holds only the app's own files (${cached.length})`);
    check(!cached.some((u) => /reachability|\?/.test(u)), 'the cache holds no game request and no page address with parameters');
    const manifest = await send('Page.getAppManifest');
    const parsed = JSON.parse(manifest.data || '{}');
    check(parsed.display === 'fullscreen' && parsed.orientation === 'landscape' && (parsed.icons || []).length > 0,
        'the manifest asks for full screen, landscape, and has an icon');
    await send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await send('Page.reload', { ignoreCache: false });
    check(await until('!!(window.Tobrelin && Tobrelin.sceneTimes && Tobrelin.sceneTimes.HomeScene)', 30), 'offline, the game starts from the cache');
    console.log(`offline visit: page load to the home screen ${((await evaluate('Tobrelin.sceneTimes.HomeScene')) / 1000).toFixed(2)} s`);
    await send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    check(errors.length === 0, `offline app: no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
    listeners.splice(listeners.indexOf(listener), 1);
}

// Saved settings in localStorage: an unreadable file is moved aside whole (never overwritten) and the
// game starts with fresh settings that it saves as a complete JSON text.
async function storage() {
    const errors = [];
    const listener = (m) => {
        if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') errors.push(m.params.args.map((a) => a.value).join(' '));
        if (m.method === 'Runtime.exceptionThrown') errors.push(m.params.exceptionDetails.text);
    };
    listeners.push(listener);
    await send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;
    await send('Page.navigate', { url: `${origin}/reachability.txt` });
    await new Promise((r) => setTimeout(r, 300));
    await evaluate(`localStorage.setItem('tobrelin/settings.json', '{"volume": 0.5, broken')`);
    const script = 'wait 1\ntap #btnAgree\nwait 4\n';
    await send('Page.navigate', { url: `${origin}/index.html?${new URLSearchParams({ script, seed: '1' })}` });
    let home = false;
    for (let i = 0; i < 300 && !home; ++i) {
        await new Promise((r) => setTimeout(r, 100));
        home = await evaluate('!!(window.Tobrelin && Tobrelin.scene === "HomeScene")').catch(() => false);
    }
    check(home, 'the game starts over an unreadable settings file');
    const aside = await evaluate(`localStorage.getItem('tobrelin/settings.json.unreadable-1')`);
    check(aside === '{"volume": 0.5, broken', 'an unreadable settings file is kept aside unchanged');
    let saved = null;
    for (let i = 0; i < 100 && saved === null; ++i) {
        await new Promise((r) => setTimeout(r, 100));
        saved = await evaluate(`localStorage.getItem('tobrelin/settings.json')`);
    }
    let parsed = null;
    try { parsed = JSON.parse(saved); } catch { parsed = null; }
    check(parsed !== null && typeof parsed === 'object', 'the new settings are saved as one whole JSON object');
    // A hidden page runs no game frames, and once shown again one frame per animation frame.
    await evaluate(`(function () { Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return true; }});
        document.dispatchEvent(new Event('visibilitychange')); })()`);
    const hiddenAt = await evaluate('Tobrelin.frames');
    await new Promise((r) => setTimeout(r, 1000));
    check(await evaluate('Tobrelin.frames') === hiddenAt, 'no game frame runs while the page is hidden');
    await evaluate(`(function () { Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return false; }});
        document.dispatchEvent(new Event('visibilitychange')); })()`);
    const shownAt = await evaluate('Tobrelin.frames');
    const shownMs = Date.now();
    await new Promise((r) => setTimeout(r, 1000));
    const rate = (await evaluate('Tobrelin.frames') - shownAt) / ((Date.now() - shownMs) / 1000);
    check(rate > 20 && rate < 75, `shown again, the game runs at the page's frame rate (${rate.toFixed(0)} frames a second)`);
    check(errors.length === 1 && /moved aside/.test(errors[0]), `the one console error names the file moved aside (${errors.join(' | ')})`);
    listeners.splice(listeners.indexOf(listener), 1);
}

let status = 0;
try {
    await send('Runtime.enable');
    await send('Log.enable');
    await send('Page.enable');
    await send('Network.enable');
    const firstVisit = await play('English', 915, 412, 'en-landscape');
    console.log(`first visit: ${(firstVisit / 1e6).toFixed(2)} MB`);
    check(firstVisit < 10e6, 'the first visit downloads less than 10 MB');
    await play('Arabic', 915, 412, 'ar-landscape');
    await play('English', 412, 915, 'en-portrait');
    await offline();
    await storage();
    status = failures.length ? 1 : 0;
} catch (error) {
    console.error(error);
    status = 1;
} finally {
    ws.close();
    await new Promise((resolve) => { chromium.on('exit', resolve); chromium.kill(); });
    server.close();
    // Chromium's helpers may still be writing its profile for a moment after it ends.
    for (let attempt = 0; attempt < 10 && fs.existsSync(profile); ++attempt) {
        try { fs.rmSync(profile, { recursive: true, force: true }); } catch { await new Promise((r) => setTimeout(r, 200)); }
    }
}
console.log(failures.length ? `${failures.length} failed` : 'all passed');
process.exit(status);
