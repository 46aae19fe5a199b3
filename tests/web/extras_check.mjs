// What the desktop game does that a page must do too, in Debian's chromium, headless, driven by
// puppeteer-core against bilgiyolu-server --web-root on a loopback port with a fresh database:
//
//   node extras_check.mjs pad|typing|leaving SERVER_BINARY WEB_ROOT OUT_DIR
//
// pad:     a game pad (the page's navigator.getGamepads answered by a scripted pad, as a headless
//          browser has none) walks and jumps the player and pauses the level with Start.
// typing:  the login panel's fields bring up a phone's keyboard: a text box of the page takes the
//          focus (a password box for the password), what is typed and composed in it, Turkish
//          letters and backspaces included, is the field's text, and the login sends it.
// leaving: a best score still owed to the board goes out as the page is hidden or closed (its
//          request outlives the page), and a hidden page pauses the level.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {check, objectAt, openPage, runChecks, sleep} from './page_kit.mjs';

const [mode, serverBinary, webRoot, outDir] = process.argv.slice(2);
if (!['pad', 'typing', 'leaving'].includes(mode) || !serverBinary || !webRoot || !outDir) {
  console.error('usage: node extras_check.mjs pad|typing|leaving SERVER_BINARY WEB_ROOT OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, {recursive: true});



const textEntry = (page) => page.evaluate(() => JSON.parse(Module.ccall('bilgiyolu_text_entry', 'string', [], [])));
const frames = (page) => page.evaluate(() => Module.framesDrawn || 0);
async function waitFrames(page, count) {
  const start = await frames(page);
  await page.waitForFunction((n) => Module.framesDrawn >= n, {timeout: 30000}, start + count);
}
async function board(url) {
  return (await fetch(`${url}getScore.php`)).json();
}
async function waitForBoard(url, ok) {
  let b = [];
  for (let i = 0; i < 50 && !ok(b); ++i) {
    await sleep(100);
    b = await board(url);
  }
  return ok(b);
}

async function checkPad(browser, url) {
  // The pad the page sees: the standard layout, its buttons and axes set from the test.
  const {page, errors} = await openPage(browser, `${url}?scene=1`, {before: (p) => p.evaluateOnNewDocument(() => {
    window.fakePad = {buttons: new Array(17).fill(false), axes: [0, 0, 0, 0], connected: true};
    navigator.getGamepads = () => {
      const f = window.fakePad;
      if (!f.connected) return [null];
      return [{id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
        axes: f.axes.slice(), buttons: f.buttons.map((b) => ({pressed: b, touched: b, value: b ? 1 : 0}))}];
    };
  })});
  const setPad = (change) => page.evaluate(change);
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 120, {timeout: 60000});
  const start = await objectAt(page, 'Player');
  check(start.found && start.active, 'the level has its player');

  await setPad(() => { window.fakePad.axes[0] = 1; });
  await sleep(800);
  await setPad(() => { window.fakePad.axes[0] = 0; });
  await waitFrames(page, 10);
  const walked = await objectAt(page, 'Player');
  check(walked.x > start.x + 1, `the pad's stick walks (x ${start.x} to ${walked.x})`);

  await setPad(() => { window.fakePad.buttons[15] = true; });  // d-pad right
  await sleep(500);
  await setPad(() => { window.fakePad.buttons[15] = false; });
  await waitFrames(page, 10);
  const stepped = await objectAt(page, 'Player');
  check(stepped.x > walked.x + 0.5, `the pad's d-pad walks (x ${walked.x} to ${stepped.x})`);
  await sleep(400);
  const still = await objectAt(page, 'Player');
  await sleep(300);
  check(Math.abs((await objectAt(page, 'Player')).x - still.x) < 0.05, 'letting go of the pad stops the walk');

  await setPad(() => { window.fakePad.buttons[0] = true; });  // A
  let highest = still.y;
  for (let i = 0; i < 25; ++i) {
    highest = Math.max(highest, (await objectAt(page, 'Player')).y);
    await sleep(30);
  }
  await setPad(() => { window.fakePad.buttons[0] = false; });
  check(highest > still.y + 0.5, `the pad's A jumps (y ${still.y} up to ${highest})`);
  await sleep(800);

  check(!(await objectAt(page, 'PausePanel')).active, 'the level runs before Start');
  await setPad(() => { window.fakePad.buttons[9] = true; });  // Start
  await waitFrames(page, 5);
  await setPad(() => { window.fakePad.buttons[9] = false; });
  await waitFrames(page, 5);
  check((await objectAt(page, 'PausePanel')).active, 'the pad\'s Start pauses the level');
  await page.screenshot({path: join(outDir, 'pad-paused.png')});
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
}

async function checkTyping(browser, url) {
  const {page, errors} = await openPage(browser, url);
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 30, {timeout: 60000});
  const tap = async (x, y) => {
    await page.mouse.click(x, y);
    await waitFrames(page, 6);
  };
  const box = () => page.evaluate(() => {
    const b = document.getElementById('bilgiyolu-text');
    return {
      exists: !!b,
      focused: !!b && document.activeElement === b,
      shown: !!b && b.style.display !== 'none',
      type: b && b.type,
      off: !!b && ['autocapitalize', 'autocorrect', 'autocomplete'].every((a) => b.getAttribute(a) === 'off') &&
        b.spellcheck === false,
      rect: b && b.getBoundingClientRect().toJSON(),
    };
  });
  await tap(325, 575);  // Giriş
  check(!(await box()).focused, 'no text box before a field is tapped');
  await tap(646, 232);  // the user name field
  const name = await box();
  check(name.focused && name.shown && name.type === 'text' && name.off,
    `the name field brings up a text box for the keyboard (${JSON.stringify(name)})`);
  check(name.rect && name.rect.left < 646 && name.rect.right > 646 && name.rect.top < 232 && name.rect.bottom > 232,
    'the text box lies over the field');

  // A keyboard's letters come as text put into the box; a composition counts once it ends.
  const cdp = await page.createCDPSession();
  await cdp.send('Input.insertText', {text: 'Çiğ'});
  await waitFrames(page, 4);
  await cdp.send('Input.imeSetComposition', {text: 'd', selectionStart: 1, selectionEnd: 1});
  await cdp.send('Input.imeSetComposition', {text: 'de', selectionStart: 2, selectionEnd: 2});
  await waitFrames(page, 4);
  const composing = await textEntry(page);
  await cdp.send('Input.insertText', {text: 'dex'});
  await waitFrames(page, 4);
  await page.keyboard.press('Backspace');
  await waitFrames(page, 4);
  await page.keyboard.type('m', {delay: 30});
  await waitFrames(page, 6);
  const typed = await textEntry(page);
  check(composing.text === 'Çiğ', `a word being composed is not typed yet (${composing.text})`);
  check(typed.editing && !typed.password && typed.text === 'Çiğdem',
    `the field shows what was typed in the box (${typed.text})`);
  await page.screenshot({path: join(outDir, 'typed-name.png')});

  await tap(646, 347);  // the password field
  const pass = await box();
  check(pass.focused && pass.type === 'password', `the password field brings up a password box (${pass.type})`);
  await page.keyboard.type('gizli-sifre-9', {delay: 30});
  await waitFrames(page, 6);
  const secret = await textEntry(page);
  check(secret.password && secret.text === 'gizli-sifre-9', 'the password field has what was typed');

  await tap(640, 550);  // Gönder; "Üye Değilim" is ticked when the panel opens: this registers
  check(!(await box()).focused, 'the text box lets go when no field is edited');
  check(await waitForBoard(url, (b) => b.some((u) => u.userName === 'Çiğdem')),
    'the login sends the name typed in the box (Çiğdem is on the server\'s board)');
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);

  // On a touch screen: the box takes the focus inside the tap's own handler, as a phone's
  // browser wants before it shows its keyboard.
  const phone = await browser.newPage();
  await phone.setViewport({width: 1280, height: 720, hasTouch: true, isMobile: true});
  await phone.goto(`${url}?touch=1`, {waitUntil: 'load'});
  await phone.waitForFunction(() => window.Module && Module.framesDrawn >= 30, {timeout: 60000});
  await phone.touchscreen.tap(325, 575);  // Giriş
  await waitFrames(phone, 6);
  const inTap = phone.evaluate(() => new Promise((resolve) => {
    document.getElementById('canvas').addEventListener('touchend', () => {
      // Still inside the tap's handling: no frame of the game has run since.
      const b = document.getElementById('bilgiyolu-text');
      const frame = Module.framesDrawn;
      queueMicrotask(() => resolve({focused: !!b && document.activeElement === b, sameFrame: Module.framesDrawn === frame}));
    }, {once: true});
  }));
  await phone.touchscreen.tap(646, 232);  // the user name field
  const tapped = await inTap;
  check(tapped.focused && tapped.sameFrame, `a tap on the field focuses the box within the tap (${JSON.stringify(tapped)})`);
  await phone.keyboard.type('Ali', {delay: 30});
  await waitFrames(phone, 6);
  // The same browser's storage: the form opens with the name of the last login, Çiğdem.
  const onPhone = (await textEntry(phone)).text;
  check(onPhone === 'ÇiğdemAli',
    `letters typed on the touch screen's keyboard reach the field, after the last login's name (${onPhone})`);
  await phone.close();
}

// A registered user whose best score the board has not had yet, as the settings of a device
// that made the score while the server was out of reach.
async function owedDevice(browser, url, user, score) {
  const form = new URLSearchParams({userName: user, userPass: 'gizli-sifre-9', member: '0', userScore: '0'});
  const reg = await fetch(`${url}setUserName.php`, {method: 'POST', body: form});
  const token = reg.headers.get('x-score-token') || '';
  const blocked = {on: true, seen: 0, intercepting: true};
  const {page, errors} = await openPage(browser, `${url}getScore.php`);
  await page.evaluate((settings) => window.localStorage.setItem('bilgiyolu.settings', JSON.stringify(settings)),
    {ints: {score, scoreUploadOwed: 1, level: 1, levelPointIndex: 1}, strings: {userName: user, scoreToken: token}});
  // The level's start sends what is owed: the server is out of reach for it.
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (!blocked.intercepting) return;
    if (blocked.on && r.url().includes('updateScore.php')) {
      ++blocked.seen;
      r.abort();
    } else {
      r.continue();
    }
  });
  await page.goto(`${url}?scene=1`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.framesDrawn >= 90, {timeout: 60000});
  await sleep(300);
  blocked.on = false;
  blocked.intercepting = false;
  await page.setRequestInterception(false);
  const onBoard = (b) => b.some((u) => u.userName === user && Number(u.score) === score);
  check(token !== '' && blocked.seen > 0 && !onBoard(await board(url)),
    `${user}'s best (${score}) is owed: the level's upload did not reach the server (${blocked.seen} tried)`);
  return {page, errors, onBoard};
}

async function checkLeaving(browser, url) {
  // Hidden (another tab, the home screen): the owed best goes out, and the level pauses.
  {
    const {page, errors, onBoard} = await owedDevice(browser, url, 'gizlenen', 777);
    check(!(await objectAt(page, 'PausePanel')).active, 'the level runs while the page is shown');
    const setVisibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', {value: s, configurable: true});
      Object.defineProperty(document, 'hidden', {value: s === 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await setVisibility('hidden');
    check(await waitForBoard(url, onBoard), 'hiding the page sends the owed best to the board');
    await setVisibility('visible');
    await waitFrames(page, 10);
    check((await objectAt(page, 'PausePanel')).active, 'a page that was hidden comes back paused');
    // The board has the score once the server has stored it, a moment before the page reads the
    // reply: wait for the page to take it rather than for a fixed number of frames.
    const answered = await page.waitForFunction(() => {
      const kept = JSON.parse(window.localStorage.getItem('bilgiyolu.settings') || '{}');
      return kept.ints && kept.ints.scoreUploadOwed === 0;
    }, {timeout: 15000}).then(() => true, () => false);
    check(answered, 'the answered upload is no longer owed');
    check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
    await page.close();
  }
  // Closed: the request is the browser's to finish after the page is gone.
  {
    const {page, onBoard} = await owedDevice(browser, url, 'kapanan', 888);
    await page.close({runBeforeUnload: true});
    check(await waitForBoard(url, onBoard), 'closing the page sends the owed best to the board');
  }
}

await runChecks(serverBinary, webRoot, (browser, url) =>
  ({pad: checkPad, typing: checkTyping, leaving: checkLeaving})[mode](browser, url));
