// The web build in a real browser: Debian's chromium, headless, driven by puppeteer-core. Starts
// bilgiyolu-server --web-root on a loopback port with a fresh database, loads the page from it,
// and checks what a child would see and do. Pictures and a timing line go to the output folder.
//
//   node page_check.mjs menu|level|exam|sound-fallback SERVER_BINARY WEB_ROOT OUT_DIR
//
// menu: the menu is drawn (not a black or empty canvas), no script errors, the settings the menu
//       writes are kept in local storage and read back after a reload; the page's size and the
//       time to the first menu frame are written down.
// level: the level scene walks with the arrow keys, and on a touch screen walks with one finger
//       on the walk button while another finger taps jump; sound plays; F11 is fullscreen.
// exam: walking to level 1's first exam station, the question panel shows its bank picture, and
//       a tap on the speaker fetches the question's read-aloud clip and plays it; the packed
//       sounds last as long as the originals they were made from.
// sound-fallback: a browser that decodes Ogg Opus fetches nothing from fallback/; one made to
//       refuse Opus (as Safari before 18.4 does) plays the menu music and the level's sounds
//       from the WAV copies in fallback/, as long as the originals; and where Opus decodes but a
//       packed clip does not, that clip comes from its WAV copy.
import {mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {check, objectAt, openPage, runChecks, sleep} from './page_kit.mjs';
import {pageSizes} from './page_sizes.mjs';

const [mode, serverBinary, webRoot, outDir] = process.argv.slice(2);
if (!['menu', 'level', 'exam', 'sound-fallback'].includes(mode) || !serverBinary || !webRoot || !outDir) {
  console.error('usage: node page_check.mjs menu|level|exam|sound-fallback SERVER_BINARY WEB_ROOT OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, {recursive: true});



async function checkMenu(browser, url) {
  const started = Date.now();
  const {page, errors} = await openPage(browser, url);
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
    // Level 5 finished with 150 points on an earlier visit: the certificate's record.
    s.ints.finishedLevels = 1 << 4;
    s.ints.finishedScore5 = 150;
    window.localStorage.setItem('bilgiyolu.settings', JSON.stringify(s));
  });
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 10, {timeout: 60000});
  const after = JSON.parse(await page.evaluate(() => window.localStorage.getItem('bilgiyolu.settings')));
  check(after && after.ints && after.ints.level === 5, 'a stored value survives a reload');

  // Registering through the login panel: typed into the fields, sent with fetch to the same
  // server, which then has the user on its board; the game keeps the name.
  // Counted in the page's frames, not in time: on a loaded machine a frame can take longer than
  // a fixed pause, and a tap the game has not yet seen would land on the panel before it.
  const tap = async (x, y) => {
    await page.mouse.click(x, y);
    const seen = await page.evaluate(() => Module.framesDrawn);
    await page.waitForFunction((n) => Module.framesDrawn >= n + 3, {timeout: 30000}, seen);
  };
  // A certificate names the child it is for: nobody logged in yet, nothing is downloaded.
  const downloads = mkdtempSync(join(tmpdir(), 'bilgiyolu-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await tap(955, 575);  // Sertifika
  await sleep(1500);
  check(readdirSync(downloads).length === 0, 'no certificate is downloaded while nobody is logged in');

  await tap(325, 575);  // Giriş
  await tap(646, 232);  // the user name field
  await page.keyboard.type('webcocuk', {delay: 30});
  await sleep(150);  // the last letter's frame comes before the next tap's
  await tap(646, 347);  // the password field
  await page.keyboard.type('gizli-sifre-9', {delay: 30});
  await sleep(150);
  // "Üye Değilim" (not a member yet) is ticked when the panel opens: this registers.
  await tap(640, 550);  // Gönder
  let board = [];
  for (let i = 0; i < 50 && !board.some((u) => u.userName === 'webcocuk'); ++i) {
    await sleep(100);
    board = await (await fetch(`${url}getScore.php`)).json();
  }
  check(board.some((u) => u.userName === 'webcocuk'), 'a user registered in the page is on the server\'s board');
  await sleep(300);
  const kept = JSON.parse(await page.evaluate(() => window.localStorage.getItem('bilgiyolu.settings')));
  check(kept.strings && kept.strings.userName === 'webcocuk', 'the page keeps the registered user\'s name');
  await page.screenshot({path: join(outDir, 'registered.png')});

  // The certificate: a page has no photo gallery, so the picture comes as a download, named as
  // the gallery's file would be (the level finished above and the registered name). It is
  // shown first and downloaded only on "Kaydet".
  await tap(640, 410);  // Tamam
  await tap(1108, 92);  // the login panel's close button
  await tap(955, 575);  // Sertifika
  await sleep(1500);
  check(readdirSync(downloads).length === 0, 'the certificate is shown, not downloaded, until Kaydet');
  await page.screenshot({path: join(outDir, 'certificate-shown.png')});
  await tap(200, 60);  // Kaydet
  const wanted = join(downloads, '5.seviye_webcocuk_sertifika.jpg');
  let certificate = null;
  for (let i = 0; i < 300 && !certificate; ++i) {
    await sleep(100);
    try {
      const bytes = readFileSync(wanted);
      if (bytes.length > 1000 && !readdirSync(downloads).some((f) => f.endsWith('.crdownload'))) certificate = bytes;
    } catch (e) {}
  }
  check(certificate && certificate[0] === 0xff && certificate[1] === 0xd8,
    `the certificate is downloaded as a JPEG (${readdirSync(downloads).join(', ') || 'nothing'})`);
  if (certificate) writeFileSync(join(outDir, 'certificate.jpg'), certificate);
  rmSync(downloads, {recursive: true, force: true});

  const sizes = pageSizes(webRoot);
  const report = [`first menu frame ${Math.round(firstFrame)} ms after the page started loading ` +
    `(${Date.now() - started} ms wall for the whole check so far)`,
    `page files: ${sizes.all} bytes in all, ${sizes.packed} gzip; on demand: ${sizes.onDemandFiles} files, ` +
    `${sizes.onDemand} bytes, ${sizes.onDemandPacked} gzip`, ...sizes.lines].join('\n');
  console.log(report);
  writeFileSync(join(outDir, 'timing.txt'), report + '\n');
}

async function checkLevel(browser, url) {
  // The level scene straight away, with the on-screen buttons a phone shows.
  const {page, errors} = await openPage(browser, `${url}?scene=1&touch=1`, {touch: true});
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 120, {timeout: 60000});
  const start = await objectAt(page, 'Player');
  check(start.found && start.active, 'the level has its player');
  const soundBefore = await page.evaluate(() => Module.audioState());

  await page.keyboard.down('ArrowRight');
  await sleep(800);
  await page.keyboard.up('ArrowRight');
  const walked = await objectAt(page, 'Player');
  check(walked.x > start.x + 1, `the right arrow key walks (x ${start.x} to ${walked.x})`);
  const soundAfterKey = await page.evaluate(() => Module.audioState());
  await page.screenshot({path: join(outDir, 'level.png')});

  // One finger holds the walk button; a second taps jump and lifts while the first stays down.
  const cdp = await page.createCDPSession();
  const walk = {x: 260, y: 610, id: 1};
  const jump = {x: 1180, y: 610, id: 2};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [walk]});
  await sleep(300);
  const before = await objectAt(page, 'Player');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [walk, jump]});
  await sleep(60);
  // The DevTools protocol's touchEnd names the points that lift.
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [jump]});
  let highest = before.y;
  for (let i = 0; i < 30; ++i) {
    highest = Math.max(highest, (await objectAt(page, 'Player')).y);
    await sleep(30);
  }
  const after = await objectAt(page, 'Player');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [walk]});
  // Sound runs after the first key (headless chromium lets a page start it even before one) and
  // the walk and the jump are heard.
  const sound = await page.evaluate(() => ({state: Module.audioState(), started: Module.soundsStarted}));
  check(soundAfterKey === 'running' && sound.started > 0,
    `sound plays (${soundBefore} before the first key, then ${soundAfterKey}; ${sound.started} sounds played)`);
  check(highest > before.y + 0.5, `the second finger's tap jumps (y ${before.y} up to ${highest})`);
  check(after.x > before.x + 0.5, `the first finger kept walking meanwhile (x ${before.x} to ${after.x})`);
  await sleep(500);
  const stopped = await objectAt(page, 'Player');
  await sleep(300);
  check(Math.abs((await objectAt(page, 'Player')).x - stopped.x) < 0.05, 'lifting the last finger stops the walk');

  // F11 is the game's fullscreen switch in a page too: the browser's fullscreen for the canvas,
  // which a browser grants inside a key's or a tap's handler, here the key's release.
  await page.keyboard.down('F11');
  await sleep(150);
  await page.keyboard.up('F11');
  await sleep(300);
  check(await page.evaluate(() => document.fullscreenElement === document.getElementById('canvas')),
    'F11 puts the game in fullscreen');
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
}

// Level 1's first exam station, reached as content/walkthroughs/exams-level1-keyboard.input
// reaches it: the right arrow held, a jump at each of the two places that need one. The page
// runs in real time, so the jumps go by where the player is, not by the clock, and come again
// should a fall put the player back before them.
async function walkToFirstStation(page) {
  const panels = ['MultipleChoicePanel', 'GapFillPanel', 'DragAndDropPanel'];
  const jumpsAt = [14.6, 30.6];
  await page.keyboard.down('ArrowRight');
  let open = null, lastX = -Infinity;
  for (let i = 0; i < 2000 && !open; ++i) {
    const x = (await objectAt(page, 'Player')).x;
    if (jumpsAt.some((p) => lastX < p && x >= p)) {
      await page.keyboard.down('Space');
      await sleep(50);
      await page.keyboard.up('Space');
    }
    lastX = x;
    for (const name of panels) if ((await objectAt(page, name)).active) open = name;
    await sleep(10);
  }
  await page.keyboard.up('ArrowRight');
  return open;
}

async function checkExam(browser, url) {
  const {page, errors} = await openPage(browser, `${url}?scene=1&seed=29`);
  const fetched = [];
  page.on('request', (r) => {
    if (/\/voices\/[0-9a-f]+\.opus$/.test(r.url())) fetched.push(r.url());
  });
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 60, {timeout: 60000});
  // At level 1 a panel reads its question as it opens, fetching each clip as it is read. Those
  // first fetches are cut off, as a school's network may; later ones come slowly.
  await page.setRequestInterception(true);
  let cut = true;
  page.on('request', (r) => {
    if (!/\/voices\//.test(r.url())) r.continue();
    else if (cut) r.abort('internetdisconnected');
    else setTimeout(() => r.continue(), 800);
  });
  const voicePlays = () => page.evaluate(() => Module.soundsPlayed.filter((s) => s.clip.startsWith('/assets/voices/')));
  // Every picture file the game opens from now on: the level has read the headers of all its
  // pictures while loading, so what is opened now is opened to be drawn.
  await page.evaluate(() => {
    window.picturesOpened = [];
    const open = Module.FS.open;
    Module.FS.open = function (path, ...rest) {
      if (typeof path === 'string' && path.endsWith('.png')) window.picturesOpened.push(path);
      return open.call(this, path, ...rest);
    };
  });
  const panel = await walkToFirstStation(page);
  check(panel !== null, `the first exam station opens a question (${panel})`);
  await sleep(500);
  await page.screenshot({path: join(outDir, 'exam.png')});
  const opened = await page.evaluate(() => window.picturesOpened);
  const emoji = opened.filter((p) => p.startsWith('/assets/pictures/emoji/'));
  check(emoji.length > 0, `the question shows its bank picture (${emoji.join(', ') || 'no emoji picture drawn'})`);

  const speaker = {MultipleChoicePanel: 'McSpeaker', GapFillPanel: 'GapSpeaker', DragAndDropPanel: 'DdSpeaker'}[panel];
  check(speaker && (await objectAt(page, speaker)).active, 'the question has a read-aloud clip: its speaker shows');
  // The reading as the panel opened found its fetches cut off: nothing was heard.
  const cutFetches = fetched.length;
  const afterCut = await voicePlays();
  check(cutFetches >= 1 && afterCut.length === 0,
    `a reading whose fetches are cut off plays nothing (${cutFetches} fetches, ${afterCut.length} plays)`);
  // Every panel has its speaker at the same place (1028, 156) on the 1280x720 screen. A tap
  // fetches the clips again, slowly, and plays each when it arrives; a later tap plays what was
  // fetched.
  cut = false;
  const settled = async (atLeast) => {
    let last = -1, now = (await voicePlays()).length;
    for (let i = 0; i < 200 && (now < atLeast || now !== last); ++i) {
      await sleep(1000);
      last = now;
      now = (await voicePlays()).length;
    }
    return voicePlays();
  };
  await page.mouse.click(1028, 156);
  const played = await settled(1);
  const voice = played[0] || null;
  check(fetched.length > cutFetches && voice !== null,
    `the tap fetches the clips again and plays them (${fetched.slice(cutFetches).join(', ') || 'nothing fetched'}; ` +
    `${voice ? voice.clip : 'nothing played'})`);
  check(voice && Math.abs(voice.seconds - voice.expected) < 0.05,
    `the clip lasts as long as the words spoken (${voice && voice.seconds.toFixed(3)} s, ` +
    `${voice && voice.expected} s made)`);
  const fetchedOnce = fetched.length;
  await page.mouse.click(1028, 156);
  const again = await settled(played.length + 1);
  check(again.length >= 2 * played.length && fetched.length === fetchedOnce,
    `a tap after that plays the clips again without fetching them (${again.length} plays, ` +
    `${fetched.length - fetchedOnce} fetches more)`);

  // Music, steps, jumps and the exam's loop, as Opus: each as long as the WAV it was made from
  // (the game times the end of a sound by it; a loop would drift against its length).
  const sounds = await page.evaluate(() => Module.soundsPlayed.filter((s) => !s.clip.startsWith('/assets/voices/')));
  const names = [...new Set(sounds.map((s) => s.clip.replace(/^.*\//, '')))];
  const off = sounds.filter((s) => !(s.expected > 0) || Math.abs(s.seconds - s.expected) > 0.03);
  check(sounds.length > 0 && off.length === 0,
    `the packed sounds last as long as their originals (${names.join(', ')}` +
    `${off.length ? '; off: ' + off.map((s) => `${s.clip} ${s.seconds} s, not ${s.expected}`).join(', ') : ''})`);
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
}

// A browser without Ogg Opus, made in chromium before the page's scripts run: canPlayType says no
// (or says yes while decoding fails, as some Safari versions do), and decodeAudioData rejects Ogg
// data above `oggLimit` bytes (0: all of it) as Safari does, by callback and by promise.
function refuseOpus(page, {sayNo, oggLimit}) {
  return page.evaluateOnNewDocument((sayNo, oggLimit) => {
    if (sayNo) {
      const can = HTMLMediaElement.prototype.canPlayType;
      HTMLMediaElement.prototype.canPlayType = function (type) {
        return /opus/i.test(type) ? '' : can.call(this, type);
      };
    }
    const decode = BaseAudioContext.prototype.decodeAudioData;
    BaseAudioContext.prototype.decodeAudioData = function (data, ok, fail) {
      const head = data.byteLength >= 4 ? String.fromCharCode(...new Uint8Array(data, 0, 4)) : '';
      if (head !== 'OggS' || data.byteLength <= oggLimit) return decode.call(this, data, ok, fail);
      const e = new DOMException('Decoding failed', 'EncodingError');
      if (fail) setTimeout(() => fail(e), 0);
      return Promise.reject(e);
    };
  }, sayNo, oggLimit);
}

// The page's menu and then its level, walking and jumping; what was fetched beside the page and
// which sounds played from where.
async function playMenuAndLevel(browser, url, refuse) {
  const run = async (address, act) => {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const requests = [];
    page.on('request', (r) => requests.push(new URL(r.url()).pathname));
    if (refuse) await refuseOpus(page, refuse);
    await page.goto(address, {waitUntil: 'load'});
    await page.waitForFunction(() => window.Module && Module.framesDrawn >= 60, {timeout: 60000});
    await act(page);
    const seen = await page.evaluate(() => ({format: Module.audioFormat, played: Module.soundsPlayed}));
    await page.close();
    return {...seen, errors, requests};
  };
  const waitForPlay = async (page, prefix) => {
    for (let i = 0; i < 100; ++i) {
      if (await page.evaluate((p) => Module.soundsPlayed.some((s) => s.clip.startsWith(p)), prefix)) return;
      await sleep(100);
    }
  };
  const menu = await run(url, (page) => waitForPlay(page, '/assets/music/'));
  const level = await run(`${url}?scene=1`, async (page) => {
    await page.keyboard.down('ArrowRight');
    for (let i = 0; i < 4; ++i) {
      await sleep(400);
      await page.keyboard.down('Space');
      await sleep(60);
      await page.keyboard.up('Space');
    }
    await page.keyboard.up('ArrowRight');
    await waitForPlay(page, '/assets/sounds/');
  });
  return {menu, level};
}

const describe = (played) => played.map((s) => `${s.clip.replace(/^\/assets\//, '')} from ${s.from}`).join(', ') || 'none';
const lastsAsMade = (s) => s.expected > 0 && Math.abs(s.seconds - s.expected) < 0.03;

async function checkSoundFallback(browser, url) {
  // Chromium as it is decodes Opus: the packed sounds play and fallback/ is never asked for.
  const modern = await playMenuAndLevel(browser, url, null);
  const all = [...modern.menu.played, ...modern.level.played];
  check(modern.menu.format === 'opus' && modern.level.format === 'opus', `chromium decodes Opus (${modern.menu.format})`);
  check(all.some((s) => s.clip.startsWith('/assets/music/')) && all.some((s) => s.clip.startsWith('/assets/sounds/')) &&
    all.every((s) => /^\/assets\/.*\.opus$/.test(s.from)),
  `music and sounds play from the packed Opus (${describe(all)})`);
  const asked = [...modern.menu.requests, ...modern.level.requests].filter((p) => p.includes('/fallback/'));
  check(asked.length === 0, `nothing is fetched from fallback/ (${asked.join(', ') || 'nothing'})`);

  // No Opus at all: canPlayType says so on the menu; on the level it says "maybe" and only the
  // probe's decode tells.
  for (const [what, refuse] of [['canPlayType says no', {sayNo: true, oggLimit: 0}],
    ['Opus fails to decode', {sayNo: false, oggLimit: 0}]]) {
    const old = await playMenuAndLevel(browser, url, refuse);
    const music = old.menu.played.find((s) => s.clip === '/assets/music/menu.wav');
    check(old.menu.format === 'wav' && old.level.format === 'wav', `${what}: the page takes the WAV copies (${old.menu.format}, ${old.level.format})`);
    check(music && music.from === 'fallback/music/menu.wav' && lastsAsMade(music),
      `${what}: the menu music plays from its WAV copy, as long as made (${describe(old.menu.played)}` +
      `${music ? `; ${music.seconds.toFixed(3)} s, ${music.expected} s made` : ''})`);
    const sounds = old.level.played.filter((s) => s.clip.startsWith('/assets/sounds/'));
    check(sounds.length > 0 && sounds.every((s) => s.from === `fallback/${s.clip.slice('/assets/'.length)}` && lastsAsMade(s)),
      `${what}: the level's sounds play from their WAV copies, as long as made (${describe(old.level.played)})`);
    const fetched = old.menu.requests.filter((p) => p.endsWith('/fallback/music/menu.wav'));
    check(fetched.length === 1, `${what}: the menu music's WAV is fetched once (${fetched.length})`);
    check(old.menu.errors.length + old.level.errors.length === 0,
      `${what}: no script errors${old.menu.errors.length + old.level.errors.length ? ': ' + [...old.menu.errors, ...old.level.errors].join('; ') : ''}`);
  }

  // Opus decodes, the probe (under 1 KiB) and the short sounds, but the music (over 100 KiB)
  // does not: that clip falls back on its own, and the music still plays.
  const odd = await playMenuAndLevel(browser, url, {sayNo: false, oggLimit: 50000});
  const music = odd.menu.played.find((s) => s.clip === '/assets/music/menu.wav');
  check(odd.menu.format === 'opus', `a packed clip that fails: the page still takes Opus (${odd.menu.format})`);
  check(music && music.from === 'fallback/music/menu.wav' && lastsAsMade(music),
    `a packed clip that fails plays from its WAV copy (${describe(odd.menu.played)})`);
  check(odd.menu.errors.length === 0, `a packed clip that fails: no script errors${odd.menu.errors.length ? ': ' + odd.menu.errors.join('; ') : ''}`);
}

await runChecks(serverBinary, webRoot, (browser, url) =>
  ({menu: checkMenu, level: checkLevel, exam: checkExam, 'sound-fallback': checkSoundFallback})[mode](browser, url));
