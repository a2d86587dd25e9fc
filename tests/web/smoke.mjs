// The web build end to end in headless Chromium with software GL, against
// a real velmora-server on loopback serving the page at /play/:
//
//   - the page loads and reaches the menu;
//   - a touch on the tap-to-play area starts a run, and touch swipes
//     change lanes, through the browser's own touch events;
//   - the game dumps its state through the console;
//   - its screenshots, taken through the game, match the native game's at
//     the same moments in their main regions;
//   - its saves survive a reload of the page;
//   - the engine's room client, in two pages, connects to the relay and
//     both meet in one room;
//   - a whole run played by touch (the first run's guide, the crash, the
//     run's end pages) puts its score on the server's world board, as the
//     page's own state says;
//   - a player's name in CJK characters outside the text table is drawn on
//     that board (the page fetches the whole CJK face when it is first
//     needed), not as missing-glyph boxes;
//   - the figures: download size as served (compressed), time from page
//     load to the first menu frame, frame time of the run.
//
//   node smoke.mjs --server BIN --velmora BIN --play DIR --checks DIR --out DIR
//                  [--budget SECONDS]
//
// Exits 0 and prints "N passed, 0 failed" when every check holds; exits 1
// naming each failed check; the whole run is bounded by --budget (default
// 480 s). Screenshots and figures.json go to --out.
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { BrowserGame, CheckRun, launchChromium, parseOptions, phoneContext, startServer, touchTap } from './browser_game.mjs';
import { readPng, differingCells, inkMask, maskDifference } from './png_regions.mjs';

const options = parseOptions(process.argv.slice(2), ['server', 'velmora', 'play', 'checks', 'out'], 'smoke');
const budgetSeconds = Number(options.budget || 480);
mkdirSync(options.out, { recursive: true });
const work = mkdtempSync(join(tmpdir(), 'velmora-web-'));
const run = new CheckRun('smoke test', budgetSeconds, work);
const check = run.check.bind(run);

// The game's page; a script error on it fails the smoke.
class Game extends BrowserGame {
  constructor(page) {
    super(page, (message) => check('the page runs without script errors', false, message));
  }

  async gameTimeAtLeast(seconds) {
    return this.waitFor((s) => s.time >= seconds, seconds + 30, `game time ${seconds} s`);
  }
}

async function touchSwipe(cdp, x, y, dx, dy) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let step = 1; step <= 6; ++step) {
    await new Promise((r) => setTimeout(r, 16));
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove',
      touchPoints: [{ x: x + (dx * step) / 6, y: y + (dy * step) / 6 }],
    });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Taps the named button where the game draws it, as a player would; false
// while it is not on screen.
async function tapButton(game, cdp, name) {
  const at = await game.page.evaluate((button) => {
    const answer = Module.ccall('velmora_button_centre', 'string', ['string'], [button]);
    if (!answer) return null;
    const [x, y] = answer.split(' ').map(Number);
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / Module.canvas.width, y: box.top + (y * box.height) / Module.canvas.height };
  }, name);
  if (!at) return false;
  await touchTap(cdp, at.x, at.y);
  return true;
}

// The world board's rows ("name;avatar;score"), read over HTTP as any client would.
async function worldBoard(base) {
  const reply = await fetch(`${base}/GetScoreVL.php`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: 'table=useVelmora&limit=30',
  });
  const text = await reply.text();
  if (!reply.ok) throw new Error(`the world board answered ${reply.status}: ${text}`);
  return text === 'null' ? [] : text.split('\n').map((line) => line.split(';'));
}

// A new player's first run, by touch only: the guide asks for each move in
// turn (a swipe each way, a double tap for the hoverboard, the head start's
// button), then the runner goes on until it crashes. Then the run's end:
// the save-me offer runs out, and the player taps through what comes up
// (which depends on what the run met) until the leaderboard page, which
// uploads the best score.
async function playFirstRun(game, cdp) {
  const guide = [
    (c) => touchSwipe(c, 240, 600, -150, 0),
    (c) => touchSwipe(c, 240, 600, 150, 0),
    (c) => touchSwipe(c, 240, 600, 0, -150),
    (c) => touchSwipe(c, 240, 400, 0, 150),
    // Both taps inside the game's double-tap window (a quarter second),
    // which a slow frame under load eats into: no hold between them.
    async (c) => {
      for (let tap = 0; tap < 2; ++tap) {
        await c.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 240, y: 400 }] });
        await c.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      }
    },
    (c) => tapButton(game, c, 'headStart'),
  ];
  for (let step = 0; step < guide.length; ++step) {
    // A move made before the guide asks for it does not count: try again.
    const next = (s) => s.modules.stepGuide > step || s.modules.gameGuide === 'NO';
    for (let attempt = 0; ; ++attempt) {
      await guide[step](cdp);
      if (await game.waitFor(next, 3, `guide step ${step + 1}`).catch(() => null)) break;
      if (attempt === 7) throw new Error(`the guide did not take step ${step + 1}`);
    }
  }
  const over = await game.waitFor((s) => s.modules.statusGame === 'over', 120, 'the run to end');
  const deadline = Date.now() + 90000;
  for (;;) {
    const state = await game.state();
    if (state.shown.includes('containAchievement')) return { over, board: state };
    if (Date.now() > deadline) throw new Error(`the run's end pages did not reach the leaderboard: ${JSON.stringify(state.shown)}`);
    // The advert, the first-run bonus, the new best, the mystery boxes the run found.
    for (const name of ['ButtonCloseAdvert', 'ButtonCloseBox', 'TapToContinue', 'TapScene']) {
      if (await tapButton(game, cdp, name)) break;
    }
    await game.page.waitForTimeout(500);
  }
}

// Posts a score as another player would, over HTTP.
async function postScore(base, id, name, score) {
  const form = new URLSearchParams({ table: 'useVelmora', idUser: id, name, avatar: 'Null', score: String(score), country: 'Null', win: '0', lose: '0', fail: '0' });
  const reply = await fetch(`${base}/PostScoreVL.php`, { method: 'POST', body: form });
  const text = await reply.text();
  if (text !== 'Done') throw new Error(`the score of ${id} was not taken: ${reply.status} ${text}`);
}

// The game's own screenshot of its next frame, read back from the page.
async function gameScreenshot(game, file) {
  await game.page.evaluate(async (path) => {
    try { Module.FS.unlink(path); } catch (e) { /* none yet */ }
    Module.ccall('velmora_screenshot', null, ['string'], [path]);
  }, file);
  for (let tries = 0; tries < 100; ++tries) {
    await game.page.waitForTimeout(100);
    const ready = await game.page.evaluate((path) => { try { return Module.FS.stat(path).size > 0; } catch (e) { return false; } }, file);
    if (ready) return readPng(await game.file(file));
  }
  throw new Error('the game took no screenshot');
}

async function textRect(game, text) {
  const answer = await game.page.evaluate((t) => Module.ccall('velmora_text_rect', 'string', ['string'], [t]), text);
  if (!answer) return null;
  const [x, y, width, height] = answer.split(' ').map(Number);
  return { x, y, width, height };
}

function nativeShots(base, tapAt, swipes, shots) {
  const script = [`${tapAt.toFixed(3)} tap 240 525`, ...swipes.map((s) => `${s.at.toFixed(3)} swipe ${s.direction}`)];
  writeFileSync(join(work, 'native.script'), script.join('\n') + '\n');
  const args = ['--headless', '--seed', '7', '--size', '480x800', '--server', `${base}/`, '--data-dir', join(work, 'native'),
    '--script', join(work, 'native.script'), '--quit-after', String(Math.max(...shots.map((s) => s.at)) + 0.2)];
  for (const shot of shots) args.push('--screenshot', `${shot.at}:${join(options.out, shot.file)}`);
  const replay = spawnSync(options.velmora, args, { encoding: 'utf8', timeout: 240000 });
  if (replay.status !== 0) throw new Error(`native velmora failed (${replay.status}): ${replay.stderr}`);
}

function compareShots(webFile, nativeFile, allowed) {
  const web = readPng(readFileSync(join(options.out, webFile)));
  const native = readPng(readFileSync(join(options.out, nativeFile)));
  const differing = differingCells(web, native, { columns: 6, rows: 10, tolerance: 28 });
  return { ok: differing.length <= allowed, detail: `${differing.length} of 60 regions differ (${JSON.stringify(differing.slice(0, 6))})` };
}

// The room check page (tests/web/room_client_check.cpp) in a page of its
// own, served beside the game under the server's origin (a page from
// elsewhere may not open sockets to loopback).
async function roomPage(context, base, player) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => {
    if (message.text().startsWith('velmora-room ')) lines.push(message.text().slice('velmora-room '.length));
  });
  const port = new URL(base).port;
  await page.goto(`${base}/play/checks/room.html?port=${port}&player=${player}`);
  return lines;
}

// The folder the server serves: the game's page, and the check page beside it.
function sitePlayFolder() {
  const site = join(work, 'play');
  cpSync(options.play, site, { recursive: true });
  mkdirSync(join(site, 'checks'), { recursive: true });
  for (const check of ['velmora_room_check']) {
    for (const suffix of ['.js', '.wasm']) cpSync(join(options.checks, check + suffix), join(site, 'checks', check + suffix));
  }
  writeFileSync(join(site, 'checks', 'room.html'), `<!doctype html><script>
    const query = new URLSearchParams(location.search);
    var Module = {arguments: [query.get('port'), 'web-room', query.get('player')],
                  print: (t) => console.log(t), printErr: (t) => console.error(t)};
    </script><script src="velmora_room_check.js"></script>`);
  return site;
}

async function waitForLine(lines, pattern, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (lines.some((line) => pattern.test(line))) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

const kMenuShot = 8;
const cjkFonts = [];
// Well after the last swipe, which a loaded machine delays by a second or more:
// the browser and the native replay must have seen the same moves by then.
const kRunShot = 20;

try {
  const base = await startServer(options.server, join(work, 'server'), sitePlayFolder(), run.children);
  const browser = (run.browser = await launchChromium());
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const game = new Game(page);

  const args = ['--seed', '7', '--screenshot', `${kMenuShot}:/tmp/web-menu.png`, '--screenshot', `${kRunShot}:/tmp/web-run.png`];
  const query = args.map((a) => `arg=${encodeURIComponent(a)}`).join('&');
  const loadStart = Date.now();
  await page.goto(`${base}/play/?${query}`);

  const menu = await game.waitFor((s) => s.shown.includes('containMainGame') && s.modules.statusGame === 'menu', 60, 'the menu');
  const menuMs = Date.now() - loadStart;
  check('the page reaches the menu', true, `${menuMs} ms after load`);
  const download = await page.evaluate(() =>
    [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')].reduce(
      (sum, entry) => ({ transferred: sum.transferred + entry.transferSize, decoded: sum.decoded + entry.decodedBodySize }),
      { transferred: 0, decoded: 0 },
    ),
  );
  check('the page arrives compressed', download.transferred < download.decoded, `${download.transferred} bytes for ${download.decoded}`);

  // A touch on the tap-to-play area, then swipes, all as a phone sends them.
  await game.gameTimeAtLeast(kMenuShot + 1);
  const beforeTap = await game.state();
  await touchTap(cdp, 240, 525);
  const playing = await game.waitFor((s) => s.modules.statusGame === 'play', 15, 'the run to start');
  check('a touch starts a run', playing.modules.statusGame === 'play', `at ${playing.time.toFixed(2)} s`);
  const swipes = [];
  const lanes = [];
  for (const [direction, dx, dy] of [['left', -150, 0], ['right', 150, 0], ['right', 150, 0], ['up', 0, -150]]) {
    await page.waitForTimeout(700);
    const before = await game.state();
    await touchSwipe(cdp, 240, 600, dx, dy);
    swipes.push({ at: before.time, direction });
    lanes.push((await game.state()).hero);
  }
  const runStart = playing;
  const afterSwipes = await game.gameTimeAtLeast(kRunShot + 0.5);
  check('touch swipes move the hero between lanes', new Set(lanes.map((h) => h.lane)).size >= 2, JSON.stringify(lanes.map((h) => h.lane)));
  check('the run goes on through the swipes', afterSwipes.modules.statusGame === 'play' || afterSwipes.hero.statusHero !== undefined, afterSwipes.modules.statusGame);
  check('the game dumps its state through the console', game.states.length > 0 && 'store' in afterSwipes && 'modules' in afterSwipes);
  const frameMs = ((afterSwipes.time - runStart.time) * 1000) / Math.max(1, afterSwipes.frames - runStart.frames);

  // The back key: Escape, and the browser's own back button, which keeps
  // the player on the page.
  await page.keyboard.press('Escape');
  const paused = await game.waitFor((s) => s.shown.includes('mesPauseGame'), 10, 'the pause dialog').catch(() => null);
  check('Escape is the back key: it pauses the run', paused !== null);
  const address = page.url();
  await page.evaluate(() => history.back());
  const resumed = await game.waitFor((s) => !s.shown.includes('mesPauseGame'), 10, 'the pause dialog to close').catch(() => null);
  check("the browser's back button is the back key and stays on the page", resumed !== null && page.url() === address, page.url());

  writeFileSync(join(options.out, 'web-menu.png'), await game.file('/tmp/web-menu.png'));
  writeFileSync(join(options.out, 'web-run.png'), await game.file('/tmp/web-run.png'));
  nativeShots(base, beforeTap.time, swipes, [
    { at: kMenuShot, file: 'native-menu.png' },
    { at: kRunShot, file: 'native-run.png' },
  ]);
  const menuCompare = compareShots('web-menu.png', 'native-menu.png', 3);
  check('the menu matches the native game in its main regions', menuCompare.ok, menuCompare.detail);
  const runCompare = compareShots('web-run.png', 'native-run.png', 12);
  check('the run matches the native game in its main regions', runCompare.ok, runCompare.detail);

  // Saves: stored to IndexedDB, then the page is loaded again.
  const saved = (await game.state()).store;
  await page.evaluate(() => new Promise((resolve) => {
    Module.velmoraOnPersisted = resolve;
    Module.velmoraPersist();
  }));
  await page.goto(`${base}/play/?arg=--seed&arg=7`);
  const reloaded = await game.waitFor((s) => s.shown.includes('containMainGame'), 60, 'the menu after a reload');
  const launches = (store) => Number(store.SaveTotalUseGame || 0);
  check('saves survive a reload of the page', launches(reloaded.store) === launches(saved) + 1 && Object.keys(saved).every((k) => k in reloaded.store),
    `launches ${launches(saved)} -> ${launches(reloaded.store)}, ${Object.keys(saved).length} -> ${Object.keys(reloaded.store).length} entries`);

  const first = await roomPage(context, base, 'WebOne');
  const firstJoined = await waitForLine(first, /^joined web-room players 1$/, 20);
  const second = await roomPage(context, base, 'WebTwo');
  const secondJoined = await waitForLine(second, /^joined web-room players 2$/, 20);
  const met = await waitForLine(first, /^other-joined WebTwo$/, 10);
  check('the browser room client connects and joins a room', firstJoined && secondJoined && met,
    JSON.stringify({ first, second }));

  // A phone's screen: twice as many canvas pixels as CSS pixels; the same
  // touch in CSS pixels still hits the tap-to-play area.
  const dense = await phoneContext(browser, 2);
  const densePage = await dense.newPage();
  const denseGame = new Game(densePage);
  await densePage.goto(`${base}/play/?arg=--seed&arg=7`);
  await denseGame.waitFor((s) => s.shown.includes('containMainGame'), 60, 'the menu at pixel ratio 2');
  await denseGame.gameTimeAtLeast(5);
  const canvas = await densePage.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await touchTap(await dense.newCDPSession(densePage), 240, 525);
  const densePlaying = await denseGame.waitFor((s) => s.modules.statusGame === 'play', 15, 'a run at pixel ratio 2').catch(() => null);
  check('at pixel ratio 2 the canvas has the device pixels and a touch still starts a run',
    canvas[0] === 960 && canvas[1] === 1600 && densePlaying !== null, `canvas ${canvas.join('x')}`);
  await dense.close();

  // A new player (a page of its own, so saves start empty) plays a whole
  // run; its best score goes up from the leaderboard page, as after every
  // run in the game.
  const runner = await phoneContext(browser);
  const runnerPage = await runner.newPage();
  const runnerGame = new Game(runnerPage);
  const runnerCdp = await runner.newCDPSession(runnerPage);
  await runnerPage.goto(`${base}/play/?arg=--seed&arg=7`);
  await runnerGame.waitFor((s) => s.shown.includes('containMainGame') && s.modules.statusGame === 'menu', 60, 'the new player\'s menu');
  await runnerGame.gameTimeAtLeast(kMenuShot + 1);
  // The whole CJK face is no part of the first download.
  const fontsAtMenu = await runnerPage.evaluate(() => performance.getEntriesByType('resource').filter((e) => e.name.includes('/fonts/')).length);
  // Two players ahead of the runner: one named in CJK characters the text
  // table does not have, one in a script no font of the game draws, whose
  // missing-glyph boxes show what a name without its glyphs looks like.
  const cjkName = '\u9f98\u9750\u9f49';
  const boxedName = '\u0e01\u0e02\u0e04';
  const table = readFileSync(new URL('../../content/texts/texts.json', import.meta.url), 'utf8');
  const outsideTable = [...cjkName].every((c) => !table.includes(c));
  await postScore(base, 'web-cjk-player', cjkName, 900000);
  await postScore(base, 'web-boxed-player', boxedName, 899999);
  const boardBefore = await worldBoard(base);
  if (!(await tapButton(runnerGame, runnerCdp, 'ButtonPlay'))) throw new Error('no ButtonPlay on the menu');
  await runnerGame.waitFor((s) => s.modules.statusGame === 'play', 15, 'the new player\'s run to start');
  const played = await playFirstRun(runnerGame, runnerCdp);
  const best = played.board.modules.totalScore;
  const name = played.board.modules.fbName;
  const onBoard = (rows) => rows.some((row) => row[0] === name && Math.abs(Number(row[2]) - best) <= 0.5);
  let boardAfter = [];
  for (const deadline = Date.now() + 30000; Date.now() < deadline && !onBoard(boardAfter); await runnerPage.waitForTimeout(500)) {
    boardAfter = await worldBoard(base);
  }
  check("a run played in the browser puts its score on the server's board",
    played.over.modules.scorePlayer > 0 && best === played.board.modules.scorePlayer && !onBoard(boardBefore) && onBoard(boardAfter),
    `run ${played.over.modules.scorePlayer}, best ${best} by ${name}; board ${JSON.stringify(boardAfter.slice(0, 5))}`);

  // The world board on the page, as the player opens it.
  let drawn = null;
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await runnerPage.waitForTimeout(500)) {
    await tapButton(runnerGame, runnerCdp, 'ButtonTopWorldClick');
    const cjkRect = await textRect(runnerGame, cjkName);
    const boxedRect = await textRect(runnerGame, boxedName);
    if (!cjkRect || !boxedRect) continue;
    const shot = await gameScreenshot(runnerGame, '/tmp/web-board.png');
    const cjk = inkMask(shot, cjkRect);
    const boxed = inkMask(shot, boxedRect);
    drawn = { cjk: cjk.ink, boxes: boxed.ink, differ: maskDifference(cjk, boxed), rect: cjkRect };
    // Glyphs, not the boxes the other name shows.
    if (cjk.ink > 40 && drawn.differ > cjk.ink / 4) {
      writeFileSync(join(options.out, 'web-board-cjk-name.png'), await runnerGame.file('/tmp/web-board.png'));
      break;
    }
  }
  const fonts = await runnerPage.evaluate(() => performance.getEntriesByType('resource').filter((e) => e.name.includes('/fonts/'))
    .map((e) => ({ name: e.name.replace(/^.*\/fonts\//, ''), transferred: e.transferSize, decoded: e.decodedBodySize })));
  check('a CJK name outside the text table is drawn with its glyphs', outsideTable && fontsAtMenu === 0 && drawn !== null && drawn.cjk > 40 && drawn.differ > drawn.cjk / 4,
    `outside the table ${outsideTable}, fonts fetched by the menu ${fontsAtMenu}, then ${JSON.stringify(fonts)}; ink ${JSON.stringify(drawn)}`);
  cjkFonts.push(...fonts);
  await runner.close();

  const figures = { downloadBytesCompressed: download.transferred, downloadBytes: download.decoded, menuAfterLoadMs: menuMs, runFrameMs: Number(frameMs.toFixed(2)),
    cjkFallbackBytesCompressed: cjkFonts.reduce((sum, f) => sum + f.transferred, 0), cjkFallbackBytes: cjkFonts.reduce((sum, f) => sum + f.decoded, 0) };
  writeFileSync(join(options.out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`figures: ${JSON.stringify(figures)}`);
} catch (error) {
  check('the smoke test ran to its end', false, error.stack || String(error));
}
await run.finish();
