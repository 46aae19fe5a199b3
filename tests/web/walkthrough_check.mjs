// A walkthrough played in the web build, in Debian's chromium (headless, puppeteer-core), as
// tests/e2e plays it on the desktop program: the page in its test mode (?step=fixed: every frame
// 1/60 s, the walkthrough's own flags), held between frames while this script sends the
// walkthrough's events as real DOM input, each exactly before the frame the desktop would feed
// it to. What the run did is read from the page's trace (the desktop's trace format).
//
//   node walkthrough_check.mjs keyboard|touch|mouse SERVER_BINARY WEB_ROOT OUT_DIR WALKTHROUGHS [DESKTOP_GAME]
//
// keyboard: content/walkthroughs/levelpoint-1.input with key events;
// touch:    levelpoint-1-touch.input on a touch screen: the keys become fingers on the
//           on-screen buttons, and Enter on an exam panel a tap on the piece or the target the
//           keyboard would have chosen (tap-tap);
//           both: chapter 1's balloon reached, no heart lost, the gap fill and the
//           drag-and-drop answered with their points and sounds.
// mouse:    exams-level1-pointer.input, keys and mouse: chapters 1 and 2, two multiple choices
//           clicked, a gap fill and a drag-and-drop answered by dragging.
// Each keeps pictures of the level mid-run and of an open exam panel. With DESKTOP_GAME, the
// desktop program plays the keyboard's or the mouse's file headless and the page's run must
// tell the same story, frame for frame.
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {check, objectAt, runChecks} from './page_kit.mjs';

const [mode, serverBinary, webRoot, outDir, walkthroughDir, desktopGame] = process.argv.slice(2);
if (!['keyboard', 'touch', 'mouse'].includes(mode) || !serverBinary || !webRoot || !outDir || !walkthroughDir) {
  console.error('usage: node walkthrough_check.mjs keyboard|touch|mouse SERVER_BINARY WEB_ROOT OUT_DIR WALKTHROUGHS [DESKTOP_GAME]');
  process.exit(2);
}
mkdirSync(outDir, {recursive: true});

// ---- the walkthrough ------------------------------------------------------------------------

// The flags of its first line ("# --scene 1 --seed 6 --set level=1") and its events.
function readWalkthrough(file) {
  const lines = readFileSync(file, 'utf8').split('\n');
  const flags = lines[0].replace(/^#\s*/, '').trim().split(/\s+/);
  const events = [];
  for (const [i, raw] of lines.entries()) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [time, kind, ...rest] = line.split(/\s+/);
    if (kind === 'key' && rest.length === 2 && ['down', 'up'].includes(rest[1])) {
      events.push({time: Number(time), key: rest[0], down: rest[1] === 'down', line: i + 1});
    } else if (kind === 'pointer' && rest.length === 3 && ['down', 'up', 'move'].includes(rest[2])) {
      events.push({time: Number(time), pointer: rest[2], x: Number(rest[0]), y: Number(rest[1]), line: i + 1});
    } else {
      throw new Error(`${file}:${i + 1}: this check plays key and pointer events only: "${raw}"`);
    }
  }
  // In time order, events of equal time in the order they came, as the input script keeps them.
  events.sort((a, b) => a.time - b.time);
  return {flags, events};
}

// The frame an event reaches, as the desktop's input script feeds it: the first frame whose run
// time (the sum of the frame times so far, each 1/60 s as a float) is at least the event's.
function framesOf(events) {
  const step = Math.fround(1 / 60);
  let frame = 0, time = 0;
  for (const e of events) {
    while (time + 1e-6 < e.time) {
      time += step;
      ++frame;
    }
    e.frame = Math.max(frame, 1);
  }
  // The desktop run ends a second after the last event.
  const last = events.length ? events[events.length - 1].time + 1 : 1;
  while (time + 1e-6 < last) {
    time += step;
    ++frame;
  }
  return frame;
}

// The walkthrough's flags as the page's test-mode address.
function testQuery(flags, extra) {
  const params = ['step=fixed'];
  for (let i = 0; i < flags.length; ++i) {
    const name = flags[i].replace(/^--/, '');
    const value = flags[i + 1];
    if (value === undefined || value.startsWith('--')) params.push(name);
    else {
      params.push(`${name}=${encodeURIComponent(value)}`);
      ++i;
    }
  }
  return '?' + params.concat(extra).join('&');
}

// ---- the trace ------------------------------------------------------------------------------

class Trace {
  constructor(text) {
    this.lines = text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
  }
  all(match) { return this.lines.filter(match); }
  switched(object, on) {
    return this.all((l) => l.kind === 'active' && l.object === object && l.active === on).map((l) => l.frame);
  }
  logsAt(frame, text) { return this.all((l) => l.frame === frame && l.kind === 'log' && l.text === text).length; }
  soundsAt(frame, clip, action) {
    return this.all((l) => l.frame === frame && l.kind === 'sound' && l.clip === clip && l.action === action).length;
  }
  settings(key) { return this.all((l) => l.kind === 'setting' && l.key === key).map((l) => l.value); }
  heartsLost() { return ['Heart0', 'Heart1', 'Heart2'].reduce((n, h) => n + this.switched(h, false).length, 0); }
  scoresBetween(from, to) {
    return this.all((l) => l.kind === 'text' && l.object === 'ScoreLabel' && l.frame >= from && l.frame <= to)
      .map((l) => Number(l.text.slice(l.text.indexOf(':') + 1)));
  }
  // What must be the same on the desktop and in the page: objects switched, sounds, stored
  // values, the score and the questions asked, each at its frame, up to `before`. Left out: the
  // page's own log lines and web service (the page's server answers the score upload, which
  // the desktop run keeps owing), and the speaker buttons, which show only where the build made
  // the question's voice clip.
  story(before) {
    const texts = ['ScoreLabel', 'McQuestion', 'GapQuestion', 'DdQuestion'];
    return this.all((l) => l.frame < before && (['active', 'sound', 'setting'].includes(l.kind) ||
                           (l.kind === 'text' && texts.includes(l.object))) && !/Speaker$/.test(l.object || '') &&
                           !(l.kind === 'setting' && l.key === 'scoreUploadOwed'))
      .map((l) => JSON.stringify(l, ['frame', 'kind', 'object', 'active', 'clip', 'action', 'key', 'value', 'text']));
  }
}

// What the desktop tests check of chapter 1 of level 1 with seed 6 (tests/e2e): the balloon and
// the next-level panel, no heart lost, and both exams answered, paid and closed.
function checkRun(run, player, how) {
  check(run.heartsLost() === 0, `${how}: no heart lost`);
  const points = run.settings('levelPointIndex');
  check(points.length > 0 && points[points.length - 1] === 2, `${how}: the balloon was reached (levelPointIndex ${points.join(', ')})`);
  check(run.switched('PlayerMovement', false).length === 1, `${how}: the balloon flight took the player`);
  check(run.switched('NextLevelPanel', true).length === 1 && run.all((l) => l.kind === 'log' && l.text === 'level 1').length === 1,
    `${how}: the next-level panel rated the chapter`);
  check(player.found && player.y > 9, `${how}: the player flew off with the balloon (y ${player.y})`);
  const stars = run.all((l) => l.kind === 'text' && l.object === 'ScoreLabel' && l.text.startsWith('Puan : ')).length;
  check(stars >= 5, `${how}: stars on the way (${stars})`);

  for (const panel of ['GapFillPanel', 'DragAndDropPanel']) {
    const open = run.switched(panel, true), shut = run.switched(panel, false);
    const ok = open.length === 1 && shut.length === 1 && shut[0] - open[0] > 3 * 60 &&
      run.logsAt(open[0], 'character status True') >= 1 && run.soundsAt(open[0], 'exam_loop', 'play') === 1 &&
      run.logsAt(shut[0], 'character status False') >= 1;
    check(ok, `${how}: ${panel} opened (frames ${open}) froze the player with its music, closed (frames ${shut}) and let go`);
  }
  // The gap fill: the first piece into the gap is the wrong one: a cross and the failure sound.
  const cross = run.switched('GapPieceACross', true);
  check(cross.length === 1 && run.soundsAt(cross[0], 'failure', 'play') === 1 && run.soundsAt(cross[0], 'exam_loop', 'stop') === 1,
    `${how}: the gap fill judged its piece wrong, with the failure sound (frame ${cross})`);
  // The drag-and-drop: each piece on its own target, 5 points and the success sound each.
  const ticks = ['DdPieceATick', 'DdPieceBTick', 'DdPieceCTick'].map((p) => run.switched(p, true));
  check(ticks.every((t) => t.length === 1 && run.soundsAt(t[0], 'success', 'play') === 1),
    `${how}: three drag-and-drop ticks with the success sound (frames ${ticks.join(' ')})`);
  const dd = [run.switched('DragAndDropPanel', true)[0], run.switched('DragAndDropPanel', false)[0]];
  const during = run.scoresBetween(dd[0], dd[1]);
  check(during.length === 3 && during[1] - during[0] === 5 && during[2] - during[1] === 5,
    `${how}: the score label counts up by 5 a drop (${during.join(', ')})`);
}

// What the desktop tests check of exams-level1-pointer.input (seed 50, chapters 1 and 2 of
// level 1): two multiple choices (clicked right, then wrong), a gap fill and a drag-and-drop
// answered by dragging (one piece on its own target, two swapped), and both balloons.
function checkExams(run) {
  const how = 'by mouse';
  const panels = ['MultipleChoicePanel', 'GapFillPanel', 'DragAndDropPanel'];
  const opened = run.all((l) => l.kind === 'active' && l.active === true && panels.includes(l.object));
  check(opened.map((l) => l.object).join(' ') === 'MultipleChoicePanel MultipleChoicePanel GapFillPanel DragAndDropPanel',
    `${how}: the stations opened two multiple choices, a gap fill and a drag-and-drop (${opened.map((l) => l.object)})`);
  const shut = [...run.switched('MultipleChoicePanel', false), ...run.switched('GapFillPanel', false),
    ...run.switched('DragAndDropPanel', false)];
  check(opened.length === 4 && shut.length === 4 && opened.every((l, i) => shut[i] > l.frame + 3 * 60 &&
      run.logsAt(l.frame, 'character status True') >= 1 && run.soundsAt(l.frame, 'exam_loop', 'play') === 1 &&
      run.logsAt(shut[i], 'character status False') >= 1),
    `${how}: each panel froze the player with its music and let go when it closed (${shut})`);
  // The answers as heard inside each panel: right, wrong, right; the drag-and-drop's piece A
  // right, B and C swapped.
  const heard = opened.slice(0, 3).map((l, i) => run.all((s) => s.kind === 'sound' && s.action === 'play' &&
    ['success', 'failure'].includes(s.clip) && s.frame > l.frame && s.frame < shut[i]).map((s) => s.clip).join(' '));
  check(heard.join(', ') === 'success, failure, success', `${how}: the answers were judged right, wrong, right (${heard.join(', ')})`);
  check(run.switched('GapPieceBTick', true).length === 1, `${how}: the gap fill's piece B was dropped in the gap`);
  check(['DdPieceATick', 'DdPieceBCross', 'DdPieceCCross'].every((p) => run.switched(p, true).length === 1),
    `${how}: the drag-and-drop's piece A on its target, B and C swapped`);
  check(run.heartsLost() === 0, `${how}: no heart lost`);
  check(run.settings('levelPointIndex').join(' ') === '1 2 3',
    `${how}: both balloons were reached (levelPointIndex ${run.settings('levelPointIndex').join(', ')})`);
}

function desktopTrace(file) {
  const dir = mkdtempSync(join(tmpdir(), 'bilgiyolu-desktop-'));
  try {
    mkdirSync(join(dir, 'data'));
    const {flags} = readWalkthrough(file);
    const r = spawnSync(desktopGame, ['--headless', ...flags, '--input', file, '--trace', join(dir, 'trace.jsonl'),
      '--watch', 'Player', '--data-dir', join(dir, 'data')], {encoding: 'utf8', timeout: 120000});
    if (r.status !== 0) throw new Error(`the desktop program ended with ${r.status}: ${r.stderr}`);
    return new Trace(readFileSync(join(dir, 'trace.jsonl'), 'utf8'));
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// ---- the page -------------------------------------------------------------------------------


async function examOpen(page) {
  for (const p of ['MultipleChoicePanel', 'GapFillPanel', 'DragAndDropPanel'])
    if ((await objectAt(page, p)).active) return true;
  return false;
}


const domKeys = {right: 'ArrowRight', left: 'ArrowLeft', up: 'ArrowUp', down: 'ArrowDown', space: 'Space',
  return: 'Enter', escape: 'Escape', tab: 'Tab'};

// The keyboard and the mouse: each event is the key or the mouse itself (the canvas fills the
// 1280x720 page, so UI pixels are the page's).
function keyboardPlayer(page) {
  return async (e) => {
    if (e.pointer) {
      await page.mouse.move(e.x, e.y);
      if (e.pointer === 'down') await page.mouse.down();
      if (e.pointer === 'up') await page.mouse.up();
      return;
    }
    const key = domKeys[e.key] || (/^[a-z]$/.test(e.key) ? e.key : null);
    if (!key) throw new Error(`line ${e.line}: no DOM key for "${e.key}"`);
    await (e.down ? page.keyboard.down(key) : page.keyboard.up(key));
  };
}

// A touch screen: right and left are a finger held on their on-screen buttons, space a tap on
// the jump button and up one on the climb button (each goes down with the key and lifts with
// it), and Enter on an exam panel a tap on what the keyboard's Enter would take: the first loose
// piece, then the first free target (the pieces' and targets' order is the panels' own).
function touchPlayer(page, cdp) {
  const buttons = {right: 'RightButton', left: 'LeftButton', space: 'JumpButton', up: 'ClimbButton'};
  const answers = {
    GapFillPanel: ['GapPieceA', 'GapPieceBFixed'],
    DragAndDropPanel: ['DdPieceA', 'DdPieceAFixed', 'DdPieceB', 'DdPieceBFixed', 'DdPieceC', 'DdPieceCFixed'],
  };
  const down = new Map();  // key -> its finger
  let nextId = 1, panel = null, answered = 0;
  const fingers = () => [...down.values()].map(({x, y, id}) => ({x, y, id}));
  return async (e) => {
    if (e.pointer) throw new Error(`line ${e.line}: a touch walkthrough has no pointer events`);
    let target = buttons[e.key];
    if (e.key === 'return') {
      if (e.down) {
        const open = [];
        for (const p of Object.keys(answers)) if ((await objectAt(page, p)).active) open.push(p);
        if (open.length !== 1) throw new Error(`line ${e.line}: Enter with ${open.length} exam panels open`);
        if (open[0] !== panel) [panel, answered] = [open[0], 0];
        // The keyboard's later presses find nothing left to take: no tap either.
        if (answered >= answers[panel].length) return;
        target = answers[panel][answered++];
      } else if (!down.has('return')) {
        return;
      }
    }
    if (!target && !down.has(e.key)) throw new Error(`line ${e.line}: no on-screen button for "${e.key}"`);
    if (e.down) {
      const at = await objectAt(page, target);
      if (!at.found || !at.active) throw new Error(`line ${e.line}: ${target} is not on the screen`);
      const finger = {x: at.x, y: at.y, id: nextId++};
      down.set(e.key, finger);
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers()});
    } else {
      const finger = down.get(e.key);
      if (!finger) return;
      down.delete(e.key);
      // The DevTools protocol's touchEnd names the points that lift.
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [finger]});
    }
  };
}

async function play(browser, url, file, touch, drawHeld) {
  const {flags, events} = readWalkthrough(file);
  const end = framesOf(events);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720, hasTouch: touch});
  const errors = [], said = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    said.push(m.text());
    if (/the game (cannot start|stopped)/.test(m.text())) errors.push(m.text());
  });
  // What the page said goes with a failure that leaves the page (a time-out, a broken promise).
  const saying = (e) => {
    console.log(said.map((l) => `  page: ${l}`).join('\n'));
    throw e;
  };
  const extra = ['watch=Player'].concat(touch ? ['touch'] : [], drawHeld ? ['draw=held'] : []);
  await page.goto(url + testQuery(flags, extra), {waitUntil: 'load'});
  for (let waited = 0; !(await page.evaluate(() => !!(window.Module && Module.bilgiyoluRunTo))); waited += 100) {
    if (errors.length || waited > 60000) saying(new Error(`the page did not start its test mode: ${errors.join('; ')}`));
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const cdp = touch ? await page.createCDPSession() : null;
  const send = touch ? touchPlayer(page, cdp) : keyboardPlayer(page);
  const runTo = (n) => page.evaluate((f) => Module.bilgiyoluRunTo(f), n).catch(saying);

  const started = Date.now();
  // Moves are handed to the page with the browser's next animation frame, not at once as keys,
  // presses and touches are: before the held page runs on, one such frame has passed.
  const settle = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  let heldAt = 0;
  const midRun = Math.round(end / 2);
  let shotMid = false, shotPanel = false;
  for (const e of events) {
    // Everything sent after frame N is what the page's next frame finds.
    if (e.frame - 1 !== heldAt) {
      await settle();
      if (!shotMid && e.frame - 1 >= midRun) {
        await runTo(midRun);
        await page.screenshot({path: join(outDir, `walkthrough-${mode}-level.png`)});
        shotMid = true;
      }
      await runTo(e.frame - 1);
      heldAt = e.frame - 1;
    }
    if (((e.key === 'return' && e.down) || e.pointer === 'down') && !shotPanel && (await examOpen(page))) {
      await page.screenshot({path: join(outDir, `walkthrough-${mode}-exam.png`)});
      shotPanel = true;
    }
    await send(e);
  }
  await settle();
  await runTo(end);
  const seconds = (Date.now() - started) / 1000;
  const player = await objectAt(page, 'Player');
  const trace = new Trace(await page.evaluate(() => Module.bilgiyoluTrace()));
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
  await context.close();
  console.log(`${end} frames in ${seconds.toFixed(1)} s (${(end / seconds).toFixed(0)} frames a second)`);
  return {trace, player};
}

await runChecks(serverBinary, webRoot, async (browser, url) => {
  // Every play must tell the desktop's story: the touch file taps where levelpoint-1.input
  // presses its keys, so its run too meets every jump, station and star on the same frame as
  // the desktop's run of that file; only the on-screen controls it shows (the walk and jump
  // buttons, the pause button) are switched otherwise, and the keys' focus ring, which a touch
  // screen shows only once a key is pressed.
  // The keyboard's run draws every frame, as a player's page does; the others draw only the
  // frames they stop at (draw=held): software WebGL takes most of a frame's time, and what they
  // check is the input and the game, which are the same either way.
  const plays = {
    keyboard: ['levelpoint-1.input', 'levelpoint-1.input', false],
    touch: ['levelpoint-1-touch.input', 'levelpoint-1.input', true],
    mouse: ['exams-level1-pointer.input', 'exams-level1-pointer.input', true],
  };
  const [file, desktopFile] = plays[mode].slice(0, 2).map((f) => join(walkthroughDir, f));
  const {trace, player} = await play(browser, url, file, mode === 'touch', plays[mode][2]);
  if (mode === 'mouse') checkExams(trace);
  else checkRun(trace, player, `by ${mode}`);
  if (desktopGame) {
    // The last frame is left out: the desktop program quits in it (its quit stores the score
    // and stops the music), and a page is not quit.
    const last = framesOf(readWalkthrough(desktopFile).events) - 1;
    const onScreen = mode === 'touch' ? /^(MobileInput|PauseButton|PauseFocusRing)$/ : /^(MobileInput|PauseButton)$/;
    const told = (t) => t.story(last).filter((l) => !onScreen.test(JSON.parse(l).object || ''));
    const desktop = told(desktopTrace(desktopFile)), web = told(trace);
    writeFileSync(join(outDir, `walkthrough-${mode}-desktop-story.txt`), desktop.join('\n') + '\n');
    writeFileSync(join(outDir, `walkthrough-${mode}-page-story.txt`), web.join('\n') + '\n');
    let first = 0;
    while (first < desktop.length && first < web.length && desktop[first] === web[first]) ++first;
    const same = first === desktop.length && first === web.length;
    check(same, same ? `the page's run is the desktop's, frame for frame (${web.length} lines)` :
      `the page's run parts from the desktop's at line ${first + 1}: desktop ${desktop[first]}, page ${web[first]}`);
  }
});
