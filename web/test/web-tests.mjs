// The web build in headless Chromium: served by web/serve.py on 127.0.0.1, driven by
// puppeteer-core. Checks that the page draws, that its welcome screen matches the native
// EGL capture (and the first question, shot by a script), that a tap is one tap, that only
// web links open and messages stay text, that a setting survives a reload, and that a scripted
// game (web/test/game.script) leaves the same trace records as the native launcher's run
// of it; prints the figures (first frame, download sizes, frame time) when asked.
//
//   QUIZ_SCORE_SERVICE=PROGRAM node web/test/web-tests.mjs SITE_DIR NATIVE_DIR [--figures]
// PROGRAM is the reference score service the page posts to (web/serve.py --service).
// NATIVE_DIR holds the native run's welcome.png (--headless --frames 300 --size 960x640),
// question.png (--script web/test/question.script --seed 3 --size 960x640) and
// game-trace.jsonl (--script web/test/game.script --seed 3 --trace).
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { randomBytes } from 'node:crypto';
import puppeteer from 'puppeteer-core';

const [site, nativeDir] = process.argv.slice(2);
const figures = process.argv.includes('--figures');
if (!site || !nativeDir) {
  console.error('usage: web-tests.mjs SITE_DIR NATIVE_DIR [--figures]');
  process.exit(2);
}
const nativeWelcome = join(nativeDir, 'welcome.png');
const GAME_SCRIPT = fileURLToPath(new URL('game.script', import.meta.url));
const GAME_SEED = 3;
const QUESTION_SCRIPT = fileURLToPath(new URL('question.script', import.meta.url));
// A whole game's script runs at up to 30 frames per animation frame: about 100 s of game
// time in a few seconds.
const SCRIPT_TIMEOUT_MS = 120000;
// The native capture's size: the page gets the same canvas, so the launch's layout holds.
const WIDTH = 960, HEIGHT = 640;
// The game's design area, in which node positions are given (origin bottom left).
const DESIGN = { width: 800, height: 534 };
// Software GL on both sides; they differ in the last bits of blending and filtering.
const CHANNEL_TOLERANCE = 16;       // a channel this close counts as equal
const MAX_DIFFERING_SHARE = 0.001;  // at most this share of the pixels may differ more
const LOAD_TIMEOUT_MS = 60000;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// The reference score service (QUIZ_SCORE_SERVICE: its program), on a free port with a new
// database and credentials made for this run; resolves to its address.
function startScoreService(credentials, dir) {
  return new Promise((resolve, reject) => {
    const program = process.env.QUIZ_SCORE_SERVICE;
    if (!program) return reject(new Error('QUIZ_SCORE_SERVICE names no score-service program'));
    const service = spawn(program, ['--db', join(dir, 'scores.db'), '--port', '0'],
                          { env: { ...process.env, ...credentials }, stdio: ['ignore', 'pipe', 'pipe'] });
    service.on('error', reject);
    let said = '';
    const listen = (chunk) => {
      said += chunk;
      const match = /listening on ([\d.]+:\d+)/.exec(said);
      if (match) resolve({ service, address: 'http://' + match[1] });
    };
    service.stdout.setEncoding('utf8').on('data', listen);
    service.stderr.setEncoding('utf8').on('data', listen);
    service.on('exit', (code) => reject(new Error(`score-service ended (${code}): ${said}`)));
  });
}

function startServer(serviceAddress, credentials) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [new URL('../serve.py', import.meta.url).pathname, site, '0', '-q',
                                     '--service', serviceAddress],
                         { env: { ...process.env, ...credentials }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const match = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
      if (match) resolve({ server, url: match[1] });
      else reject(new Error('serve.py said: ' + line));
    });
  });
}

async function launch(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
                '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
                `--window-size=${WIDTH},${HEIGHT}`];
  // The sandbox cannot start as root; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                            userDataDir: profile, args, defaultViewport: { width: WIDTH, height: HEIGHT } });
}

async function openPage(context, url, logs) {
  const page = await context.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1 });
  page.on('console', (message) => logs && logs.push(message.text()));
  page.on('pageerror', (error) => logs && logs.push('pageerror: ' + error.message));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function waitForWelcome(page) {
  await page.waitForFunction(() => window.Module && Module._quiz_web_welcome_up && Module._quiz_web_welcome_up() === 1,
                             { timeout: LOAD_TIMEOUT_MS, polling: 100 });
}

// Frames drawn so far.
const framesOf = (page) => page.evaluate(() => Module._quiz_web_frames());

async function waitFrames(page, count) {
  const start = await framesOf(page);
  await page.waitForFunction((n) => Module._quiz_web_frames() >= n, { timeout: LOAD_TIMEOUT_MS, polling: 50 },
                             start + count);
}

// The canvas's pixels, top row first, RGBA.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    const raw = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, raw);
    const flipped = new Uint8Array(raw.length);
    for (let y = 0; y < h; y++) flipped.set(raw.subarray((h - 1 - y) * w * 4, (h - y) * w * 4), y * w * 4);
    let text = '';
    for (let i = 0; i < flipped.length; i += 0x8000) text += String.fromCharCode.apply(null, flipped.subarray(i, i + 0x8000));
    return JSON.stringify({ w, h, data: btoa(text) });
  });
  const parsed = JSON.parse(base64);
  return { width: parsed.w, height: parsed.h, data: Buffer.from(parsed.data, 'base64') };
}

// A PNG's pixels through the browser's decoder, RGBA, top row first.
async function pngPixels(page, path) {
  return pngBytesPixels(page, readFileSync(path));
}

async function pngBytesPixels(page, bytes) {
  const json = await page.evaluate(async (png) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))]),
                                           { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return JSON.stringify({ w: bitmap.width, h: bitmap.height, data: btoa(text) });
  }, Buffer.from(bytes).toString('base64'));
  const parsed = JSON.parse(json);
  return { width: parsed.w, height: parsed.h, data: Buffer.from(parsed.data, 'base64') };
}

function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { sizeDiffers: true };
  let differing = 0, total = 0, largest = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      total += d;
      if (d > worst) worst = d;
    }
    if (worst > largest) largest = worst;
    if (worst > CHANNEL_TOLERANCE) differing++;
  }
  const pixels = a.width * a.height;
  return { share: differing / pixels, mean: total / (pixels * 3), largest };
}

const settings = (page) => page.evaluate(() => {
  try { return new TextDecoder().decode(FS.readFile('/data/UserDefault.xml')); } catch (e) { return ''; }
});
const musicOn = (xml) => /<item key="[^"]*[Mm]usic[^"]*">true<\/item>/.test(xml);
// The sound switch, top right of the welcome screen (its centre at the native size).
const SOUND_SWITCH = { x: WIDTH - 10 - 32, y: 10 + 32 };

async function firstFrameMs(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await page.waitForFunction(() => window.quizFirstFrameMs !== undefined, { timeout: LOAD_TIMEOUT_MS, polling: 20 });
  const ms = await page.evaluate(() => window.quizFirstFrameMs);
  await context.close();
  return ms;
}

// The game's own work per frame (input, update, draw calls) and the time between frames,
// over 120 frames.
async function frameFigures(page, screen) {
  const result = await page.evaluate(() => new Promise((resolve) => {
    const work = [], gaps = [];
    let last = performance.now();
    function sample() {
      const now = performance.now();
      gaps.push(now - last);
      last = now;
      work.push(Module._quiz_web_frame_ms());
      if (work.length < 120) requestAnimationFrame(sample); else resolve({ work, gaps });
    }
    requestAnimationFrame(sample);
  }));
  const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
  return `${screen} screen: frame work ${median(result.work).toFixed(2)} ms median, ` +
         `frame interval ${median(result.gaps.slice(1)).toFixed(2)} ms median`;
}

// Runs a script in a fresh page (seed GAME_SEED) until it ends; the page stays open.
async function runScript(browser, url, script, trace) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1 });
  const query = new URLSearchParams({ seed: String(GAME_SEED), script });
  if (trace) query.set('trace', '1');
  await page.goto(url + '?' + query.toString(), { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.quizScriptDone !== undefined,
                             { timeout: SCRIPT_TIMEOUT_MS, polling: 100 });
  return { context, page, status: await page.evaluate(() => Module.quizScriptDone) };
}

function describe(diff) {
  return diff.sizeDiffers ? 'the sizes differ' :
    `${(diff.share * 100).toFixed(3)}% of pixels differ by more than ${CHANNEL_TOLERANCE}, ` +
    `mean channel difference ${diff.mean.toFixed(3)}, largest ${diff.largest}`;
}

// The records but the log lines (each platform logs its own devices), compared in order
// with their times and frames.
function compareTraces(nativeText, webText) {
  const records = (text) => text.split('\n').filter((line) => line.trim()).map((line) => JSON.parse(line))
    .filter((record) => record.kind !== 'log').map((record) => JSON.stringify(record));
  const native = records(nativeText), web = records(webText);
  const kinds = new Set(native.map((r) => JSON.parse(r).kind));
  for (let i = 0; i < Math.max(native.length, web.length); i++) {
    if (native[i] !== web[i]) {
      return { ok: false, summary: `record ${i + 1} differs:\n  native ${(native[i] || '(none)').slice(0, 300)}\n  web    ${(web[i] || '(none)').slice(0, 300)}` };
    }
  }
  return { ok: native.length > 0, summary: `${native.length} records of kinds ${[...kinds].sort().join(', ')}` };
}

function sizes() {
  const lines = [];
  for (const name of readdirSync(site).sort()) {
    const bytes = readFileSync(join(site, name));
    lines.push(`${name}: ${statSync(join(site, name)).size} bytes raw, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
  }
  return lines;
}

async function main() {
  const started = Date.now();
  const profile = mkdtempSync(join(tmpdir(), 'quiz-web-chromium-'));
  const credentials = { QUIZ_SERVICE_USER: 'web-test-' + randomBytes(4).toString('hex'),
                        QUIZ_SERVICE_PASS: randomBytes(16).toString('hex') };
  const { service, address: serviceAddress } = await startScoreService(credentials, profile);
  const { server, url } = await startServer(serviceAddress, credentials);
  const browser = await launch(profile);
  try {
    // 1. The page draws, and the welcome screen comes up.
    const loads = [];
    for (let i = 0; i < (figures ? 5 : 1); i++) loads.push(await firstFrameMs(browser, url));
    loads.sort((a, b) => a - b);
    check(loads.every((ms) => ms > 0), `page draws its first frame (${loads.map((ms) => ms.toFixed(0)).join(', ')} ms after navigation start)`);

    // 2. The welcome screen as the native EGL capture shows it.
    const logs = [];
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url, logs);
    await waitForWelcome(page);
    // Its entrance animations take under 3 s; the native capture is taken at frame 300.
    await new Promise((r) => setTimeout(r, 0));
    await page.waitForFunction((t) => performance.now() > t, { timeout: LOAD_TIMEOUT_MS, polling: 100 },
                               await page.evaluate(() => performance.now() + 5000));
    if (process.env.QUIZ_WEB_SHOTS) await page.screenshot({ path: join(process.env.QUIZ_WEB_SHOTS, 'web-welcome.png') });
    const web = await canvasPixels(page);
    const native = await pngPixels(page, nativeWelcome);
    const diff = compare(web, native);
    check(!diff.sizeDiffers && diff.share <= MAX_DIFFERING_SHARE,
          `welcome screen matches the native capture: ${diff.sizeDiffers ? `size ${web.width}x${web.height} vs ${native.width}x${native.height}` :
            `${(diff.share * 100).toFixed(3)}% of pixels differ by more than ${CHANNEL_TOLERANCE}, mean channel difference ${diff.mean.toFixed(3)}, largest ${diff.largest}`}`);
    check(logs.some((l) => l.startsWith('WebBackend: WebGL')), 'the page runs on WebGL');
    check(!logs.some((l) => l.startsWith('pageerror')), 'no page errors' + logs.filter((l) => l.startsWith('pageerror')).map((l) => '\n  ' + l).join(''));
    if (figures) {
      console.log('figure: ' + await frameFigures(page, 'welcome'));
      // The game's first question: Enter starts, the question is up within a few seconds.
      await page.evaluate(() => Module.ccall('quiz_web_press', 'number', ['string'], ['Enter']));
      await page.waitForFunction((t) => performance.now() > t, { timeout: LOAD_TIMEOUT_MS, polling: 100 },
                                 await page.evaluate(() => performance.now() + 6000));
      console.log('figure: ' + await frameFigures(page, 'question'));
      if (process.env.QUIZ_WEB_SHOTS) await page.screenshot({ path: join(process.env.QUIZ_WEB_SHOTS, 'web-question.png') });
    }
    await context.close();

    // 3. A finger's tap on the sound switch is one tap (the browser also sends it as a
    //    mouse click), and the setting it makes survives a reload.
    const touchContext = await browser.createBrowserContext();
    const touchPage = await openPage(touchContext, url);
    await touchPage.emulate({ viewport: { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
                              userAgent: await browser.userAgent() });
    await touchPage.reload({ waitUntil: 'load' });
    await waitForWelcome(touchPage);
    await waitFrames(touchPage, 30);
    const before = await settings(touchPage);
    const syncs = await touchPage.evaluate(() => window.quizSyncs);
    await touchPage.touchscreen.tap(SOUND_SWITCH.x, SOUND_SWITCH.y);
    await touchPage.waitForFunction((n) => window.quizSyncs > n, { timeout: 10000, polling: 50 }, syncs);
    await waitFrames(touchPage, 30);
    const after = await settings(touchPage);
    check(!musicOn(before) && musicOn(after), 'one tap turns the sound on once (touch and its mouse copy count once)');
    await touchPage.reload({ waitUntil: 'load' });
    await waitForWelcome(touchPage);
    const reloaded = await settings(touchPage);
    check(musicOn(reloaded), 'the sound setting survives a reload (IndexedDB)');
    await touchContext.close();

    // 3b. A phone held upright: the canvas fills the page, the game's area is fitted and
    //     centred with borders above and below (the desktop window's rule), and a tap
    //     lands where the player sees the switch.
    const phone = { width: 480, height: 800 };
    const phoneContext = await browser.createBrowserContext();
    const phonePage = await phoneContext.newPage();
    await phonePage.emulate({ viewport: { ...phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
                              userAgent: await browser.userAgent() });
    await phonePage.goto(url, { waitUntil: 'load' });
    await waitForWelcome(phonePage);
    await waitFrames(phonePage, 30);
    const upright = await canvasPixels(phonePage);
    // The launch frame (WIDTH x HEIGHT) scaled to the page's width.
    const scale = phone.width / WIDTH, top = (phone.height - HEIGHT * scale) / 2;
    const rowIsBlack = (y) => {
      for (let x = 0; x < upright.width; x++) {
        const i = (y * upright.width + x) * 4;
        if (upright.data[i] > 8 || upright.data[i + 1] > 8 || upright.data[i + 2] > 8) return false;
      }
      return true;
    };
    const bordersBlack = [2, Math.floor(top) - 3, Math.ceil(top + HEIGHT * scale) + 3, phone.height - 3].every(rowIsBlack);
    const pictureShown = !rowIsBlack(Math.round(phone.height / 2));
    check(upright.width === phone.width && upright.height === phone.height && bordersBlack && pictureShown,
          `upright, the canvas fills the page (${upright.width}x${upright.height}) and the game is letterboxed`);
    const phoneSyncs = await phonePage.evaluate(() => window.quizSyncs);
    await phonePage.touchscreen.tap(SOUND_SWITCH.x * scale, top + SOUND_SWITCH.y * scale);
    await phonePage.waitForFunction((n) => window.quizSyncs > n, { timeout: 10000, polling: 50 }, phoneSyncs);
    check(musicOn(await settings(phonePage)), 'upright, a tap on the letterboxed sound switch turns the sound on');
    await phoneContext.close();

    // 3c. Typing: the name entry over the welcome screen (screen=highscore-input) takes the
    //     typed letters, and its OK button stores the name.
    const typingContext = await browser.createBrowserContext();
    const typingPage = await openPage(typingContext, url + '?screen=highscore-input&game=quiz');
    await waitForWelcome(typingPage);
    await typingPage.waitForFunction(() => UTF8ToString(Module._quiz_web_dump()).includes('"bg/ok"'),
                                     { timeout: LOAD_TIMEOUT_MS, polling: 100 });
    const nodes = JSON.parse(await typingPage.evaluate(() => UTF8ToString(Module._quiz_web_dump())));
    const toFrame = (node) => ({ x: node.x * WIDTH / DESIGN.width, y: (DESIGN.height - node.y) * HEIGHT / DESIGN.height });
    const field = toFrame(nodes.find((n) => n.path === 'bg'));
    await typingPage.mouse.click(field.x, field.y);
    await waitFrames(typingPage, 5);
    await typingPage.keyboard.type('MinhAnh');
    await waitFrames(typingPage, 5);
    const typingSyncs = await typingPage.evaluate(() => window.quizSyncs);
    const ok = toFrame(nodes.find((n) => n.path === 'bg/ok'));
    await typingPage.mouse.click(ok.x, ok.y);
    await typingPage.waitForFunction((n) => window.quizSyncs > n, { timeout: 10000, polling: 50 }, typingSyncs);
    const stored = await typingPage.evaluate(() => FS.readdir('/data').filter((f) => f !== '.' && f !== '..')
      .some((f) => FS.isFile(FS.stat('/data/' + f).mode) && new TextDecoder().decode(FS.readFile('/data/' + f)).includes('MinhAnh')));
    check(stored, 'typed letters reach the name entry, and its OK stores the name' +
          (stored ? '' : ': ' + await typingPage.evaluate(() => FS.readdir('/data').join(' '))));
    // The OK also posts the score to the reference service, through the page's origin.
    let board = '';
    for (const until = Date.now() + 10000; Date.now() < until && !board.includes('MinhAnh');) {
      const reply = await fetch(serviceAddress + '/api/list_score?gameCode=quiz',
                                { headers: { user: credentials.QUIZ_SERVICE_USER, pass: credentials.QUIZ_SERVICE_PASS } });
      board = await reply.text();
      if (!board.includes('MinhAnh')) await new Promise((r) => setTimeout(r, 100));
    }
    check(board.includes('MinhAnh'), 'the name and score reach the score service through the page\'s origin' +
          (board.includes('MinhAnh') ? '' : ': ' + board.slice(0, 200)));
    await typingContext.close();

    // 4. What a service's reply can make the host do: links open only for http and https,
    //    a message shows as text, never as HTML.
    const hostLogs = [];
    const hostContext = await browser.createBrowserContext();
    const hostPage = await hostContext.newPage();
    await hostPage.evaluateOnNewDocument(() => {
      window.quizOpened = [];
      window.open = (href) => { window.quizOpened.push(href); return null; };
    });
    hostPage.on('console', (message) => hostLogs.push(message.text()));
    await hostPage.goto(url, { waitUntil: 'load' });
    await waitForWelcome(hostPage);
    const links = ['javascript:alert(1)', 'data:text/html,<script>alert(1)</script>', 'JavaScript:void(0)',
                   ' javascript:alert(1)', 'file:///etc/passwd', 'https://example.org/a?b=1', 'HTTP://example.org/'];
    for (const link of links) await hostPage.evaluate((l) => Module.ccall('quiz_web_open_url', 'number', ['string'], [l]), link);
    const opened = await hostPage.evaluate(() => window.quizOpened);
    const refusals = hostLogs.filter((l) => l.includes('openURL refused')).length;
    check(JSON.stringify(opened) === JSON.stringify(['https://example.org/a?b=1', 'http://example.org/']) && refusals === 5,
          `only http and https links open (${JSON.stringify(opened)}, ${refusals} refusals logged)`);
    // HTTP through the browser's fetch, on the client's transfer thread.
    const fetchReply = (target) => hostPage.evaluate((t) => new Promise((resolve) => {
      Module.quizHttpReply = (code, ok, size, error) => resolve({ code, ok, size, error });
      Module.ccall('quiz_web_get', null, ['string'], [t]);
    }), target);
    const page404 = await fetchReply(url + 'no-such-file');
    const index = await fetchReply(url + 'index.html');
    check(index.code === 200 && index.ok === 1 && index.size === statSync(join(site, 'index.html')).size &&
          page404.code === 404 && page404.ok === 0 && page404.error === 'HTTP status 404',
          `HTTP goes through fetch (index.html: ${index.code}, ${index.size} bytes; a missing file: ${page404.code}, "${page404.error}")`);
    const markup = '<img src=x onerror="window.quizInjected=1"><b>Xin chào</b>';
    await hostPage.evaluate((t) => Module.ccall('quiz_web_show_message', null, ['string'], [t]), markup);
    const toast = await hostPage.evaluate(() => ({ text: document.getElementById('toast').textContent,
                                                   elements: document.getElementById('toast').children.length,
                                                   injected: window.quizInjected === 1 }));
    check(toast.text === markup && toast.elements === 0 && !toast.injected, 'a message shows as text, not as HTML');
    await hostContext.close();

    // 5. The first question as the native launcher's script shot it, at the same frame.
    const questionPage = await runScript(browser, url, readFileSync(QUESTION_SCRIPT, 'utf8'), false);
    const webQuestion = await questionPage.page.evaluate(() => Array.from(FS.readFile('/tmp/question.png')));
    if (process.env.QUIZ_WEB_SHOTS) writeFileSync(join(process.env.QUIZ_WEB_SHOTS, 'web-question-shot.png'), Uint8Array.from(webQuestion));
    const questionDiff = compare(await pngBytesPixels(questionPage.page, Uint8Array.from(webQuestion)),
                                 await pngPixels(questionPage.page, join(nativeDir, 'question.png')));
    await questionPage.context.close();
    check(questionPage.status === 0 && !questionDiff.sizeDiffers && questionDiff.share <= MAX_DIFFERING_SHARE,
          `question screen matches the native capture: ${describe(questionDiff)}`);

    // 6. The launcher's script and trace in the page: the same game, the same records.
    const game = await runScript(browser, url, readFileSync(GAME_SCRIPT, 'utf8'), true);
    const scriptStatus = game.status;
    const webTrace = await game.page.evaluate(() => new TextDecoder().decode(FS.readFile('/tmp/quiz-trace.jsonl')));
    await game.context.close();
    if (process.env.QUIZ_WEB_SHOTS) writeFileSync(join(process.env.QUIZ_WEB_SHOTS, 'web-game-trace.jsonl'), webTrace);
    const traceDiff = compareTraces(readFileSync(join(nativeDir, 'game-trace.jsonl'), 'utf8'), webTrace);
    check(scriptStatus === 0 && traceDiff.ok, `a scripted game leaves the native run's trace records (${traceDiff.summary})`);

    if (figures) for (const line of sizes()) console.log('figure: ' + line);
  } finally {
    await browser.close();
    server.kill();
    service.kill();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`web tests: ${failures ? failures + ' failed' : 'all passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error('web tests: ' + (error && error.stack || error));
  process.exit(1);
});
