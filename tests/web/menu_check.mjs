// The web build in a real browser: Debian's chromium, headless, driven by puppeteer-core. Starts
// bilgiyolu-server --web-root on a loopback port with a fresh database, loads the page from it,
// waits for the menu's first frames, and checks what a child would see: a drawn menu (not a
// black or empty canvas), no script errors, the settings the menu writes kept in local storage
// and read back after a reload. The menu's picture and a timing line go to the output folder.
//
//   node menu_check.mjs SERVER_BINARY WEB_ROOT OUT_DIR
import {spawn} from 'node:child_process';
import {mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [serverBinary, webRoot, outDir] = process.argv.slice(2);
if (!serverBinary || !webRoot || !outDir) {
  console.error('usage: node menu_check.mjs SERVER_BINARY WEB_ROOT OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, {recursive: true});
const failures = [];
let passed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) ++passed;
  else failures.push(what);
};

function startServer() {
  const data = mkdtempSync(join(tmpdir(), 'bilgiyolu-web-'));
  const server = spawn(serverBinary, ['--listen', '127.0.0.1:0', '--db', join(data, 'db.sqlite'), '--hash-workers',
    '1', '--web-root', webRoot], {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server did not start')), 20000);
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/listening on (\S+)/);
      if (m) {
        clearTimeout(timer);
        resolve({server, data, url: `http://${m[1]}/`});
      }
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

// What the page downloads, as it is and gzip-compressed (the server compresses all but pictures).
function pageSizes() {
  let all = 0, packed = 0;
  const lines = [];
  for (const name of readdirSync(webRoot).sort()) {
    const bytes = readFileSync(join(webRoot, name));
    const z = gzipSync(bytes, {level: 9}).length;
    all += bytes.length;
    packed += z;
    lines.push(`  ${name}: ${bytes.length} bytes, ${z} gzip`);
  }
  return {all, packed, lines};
}

const {server, data, url} = await startServer();
const browser = await puppeteer.launch({
  executablePath: process.env.BILGIYOLU_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // WebGL in software: CI machines have no GPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1280,720',
    '--autoplay-policy=no-user-gesture-required'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (/the game (cannot start|stopped)/.test(m.text())) errors.push(m.text());
  });

  const started = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 30, {timeout: 60000});
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  await page.screenshot({path: join(outDir, 'menu.png')});

  // A drawn menu has many colours; a canvas that failed to draw is one flat colour.
  const colours = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const probe = document.createElement('canvas');
    probe.width = 64;
    probe.height = 36;
    const g = probe.getContext('2d');
    g.drawImage(c, 0, 0, 64, 36);
    const px = g.getImageData(0, 0, 64, 36).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add(`${px[i] >> 4},${px[i + 1] >> 4},${px[i + 2] >> 4}`);
    return seen.size;
  });
  check(colours > 20, `the menu is drawn (${colours} colours on the canvas)`);
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);

  // The menu stores the character's style on every start; the store lives in local storage.
  const stored = await page.evaluate(() => window.localStorage.getItem('bilgiyolu.settings'));
  let parsed = null;
  try { parsed = JSON.parse(stored); } catch (e) {}
  check(parsed && typeof parsed.ints === 'object', 'the settings are kept in local storage');

  // What a reload finds is what the last visit wrote, and the game reads it back.
  await page.evaluate(() => {
    const s = JSON.parse(window.localStorage.getItem('bilgiyolu.settings'));
    s.ints.level = 5;
    window.localStorage.setItem('bilgiyolu.settings', JSON.stringify(s));
  });
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 10, {timeout: 60000});
  const after = JSON.parse(await page.evaluate(() => window.localStorage.getItem('bilgiyolu.settings')));
  check(after && after.ints && after.ints.level === 5, 'a stored value survives a reload');

  const sizes = pageSizes();
  const report = [`first menu frame ${Math.round(firstFrame)} ms after the page started loading ` +
    `(${Date.now() - started} ms wall for the whole check so far)`,
    `page files: ${sizes.all} bytes in all, ${sizes.packed} gzip`, ...sizes.lines].join('\n');
  console.log(report);
  writeFileSync(join(outDir, 'timing.txt'), report + '\n');
} finally {
  await browser.close();
  server.kill('SIGTERM');
  rmSync(data, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
