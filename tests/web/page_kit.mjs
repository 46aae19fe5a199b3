// What every browser check shares: the tally of checks, the game's own server on a loopback
// port with a fresh database serving the built page, Debian's chromium headless with WebGL in
// software, and a page opened on it whose script errors are caught.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

const failures = [];
let passed = 0;

export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) ++passed;
  else failures.push(what);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function startServer(serverBinary, webRoot) {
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

// Starts the server and the browser, runs the checks, and ends the process with their verdict.
export async function runChecks(serverBinary, webRoot, checks) {
  const {server, data, url} = await startServer(serverBinary, webRoot);
  const browser = await puppeteer.launch({
    executablePath: process.env.BILGIYOLU_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL in software: CI machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1280,720'],
  });
  try {
    await checks(browser, url);
  } finally {
    await browser.close();
    server.kill('SIGTERM');
    rmSync(data, {recursive: true, force: true});
  }
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

// `before` runs on the page before it loads (scripts to put in place, requests to catch).
export async function openPage(browser, address, {touch = false, before} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720, hasTouch: touch});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (/the game (cannot start|stopped)/.test(m.text())) errors.push(m.text());
  });
  if (before) await before(page);
  await page.goto(address, {waitUntil: 'load'});
  return {page, errors};
}

// Where a scene object is and whether it is switched on, from the page's own probe.
export function objectAt(page, name) {
  return page.evaluate((n) => JSON.parse(Module.ccall('bilgiyolu_object', 'string', ['string'], [n])), name);
}
