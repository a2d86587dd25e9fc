// A browser player and a native player race each other through one
// velmora-server on loopback:
//
//   - the browser game (headless Chromium, software GL) reaches the menu
//     and a touch on the online button opens the match box;
//   - a native `velmora`, driven by its script, presses its own online
//     button; the two meet in one room, count down and race;
//   - each sees the other's live picture (the corner panel of their
//     screenshots, taken through the game);
//   - neither steers, so one crashes: the one who crashes loses and the
//     other wins, as both dumped states tell (the browser's console dump,
//     the native --dump-state);
//   - both appear on the server's multiplayer board.
//
//   node race.mjs --server BIN --velmora BIN --play DIR --out DIR [--budget SECONDS]
//
// Exits 0 and prints "N passed, 0 failed" when every check holds; exits 1
// naming each failed check; bounded by --budget (default 420 s). A shot
// of each player's race with the live picture, and figures.json, go to
// --out.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { BrowserGame, CheckRun, launchChromium, parseOptions, phoneContext, startServer, touchTap } from './browser_game.mjs';
import { readPng } from './png_regions.mjs';

const options = parseOptions(process.argv.slice(2), ['server', 'velmora', 'play', 'out'], 'race');
const budgetSeconds = Number(options.budget || 420);
mkdirSync(options.out, { recursive: true });
const work = mkdtempSync(join(tmpdir(), 'velmora-web-race-'));
const run = new CheckRun('race check', budgetSeconds, work);
const check = run.check.bind(run);

// Where a player's finger finds the buttons on a 480x800 screen, in CSS
// pixels: the menu's online button (bottom row, right) and the OK of the
// race result.
const kOnlineButton = { x: 419, y: 738 };
const kResultOkay = { x: 240, y: 670 };

// The race HUD's live-picture panel on a 480x800 screen: a gold frame
// whose inside is white until a picture of the other player's run arrives.
// A shot shows the live picture when the frame is there and its inside
// varies like a picture of a street.
const kPanel = { left: 332, right: 467, top: 152, bottom: 347 };
const kGold = [250, 204, 56];

function showsLivePicture(png) {
  const shot = readPng(png);
  if (shot.width !== 480 || shot.height !== 800) return false;
  const at = (x, y) => {
    const i = (y * shot.width + x) * shot.channels;
    return [shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]];
  };
  const gold = (x, y) => at(x, y).every((v, c) => Math.abs(v - kGold[c]) <= 24);
  const middleX = (kPanel.left + kPanel.right) >> 1, middleY = (kPanel.top + kPanel.bottom) >> 1;
  if (![[kPanel.left, middleY], [kPanel.right, middleY], [middleX, kPanel.top], [middleX, kPanel.bottom]].every(([x, y]) => gold(x, y))) return false;
  // Below the opponent's face in the frame's corner.
  let sum = 0, squares = 0, count = 0;
  for (let y = kPanel.top + 48; y < kPanel.bottom - 12; y += 2) {
    for (let x = kPanel.left + 12; x < kPanel.right - 12; x += 2) {
      const v = at(x, y).reduce((a, b) => a + b) / 3;
      sum += v;
      squares += v * v;
      ++count;
    }
  }
  const mean = sum / count;
  return Math.sqrt(squares / count - mean * mean) > 12 && mean < 235;
}

// The native player: fresh save, its own device, on the page's server. It
// runs windowed on SDL's offscreen video driver rather than headless: a
// headless game runs ahead of the wall clock, and the race would be over
// before the browser, which keeps the wall's time, had seen much of it.
function startNative(base) {
  const dir = join(work, 'native');
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'script.txt'), [
    '0 await statusGame menu 60',
    '+0.5 click ButtonOnlineClick',
    '+0 await startViewOnline true 300',
    '+0 await startViewOnline false 300',
    '+0 click ButtonOkayClick 60',
    '+0 await statusGame menu 60',
    '+2 quit',
  ].join('\n') + '\n');
  const args = ['--seed', '5', '--size', '480x800', '--server', `${base}/`, '--data-dir', dir,
    '--device-id', 'nativeRacer1', '--script', join(dir, 'script.txt'), '--dump-state', join(dir, 'dump.json')];
  for (let t = 4; t <= 240; t += 1) args.push('--screenshot', `${t}:${join(dir, `shot-${t}.png`)}`);
  // Leaks are checked by the in-process tests; here the exit status speaks
  // for the race alone.
  const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', ASAN_OPTIONS: `${process.env.ASAN_OPTIONS || ''}:detect_leaks=0` };
  const child = spawn(options.velmora, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  run.children.push(child);
  let errors = '';
  child.stderr.on('data', (chunk) => (errors += chunk.toString()));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal, errors })));
  return { dir, exited };
}

async function multiplayerBoard(base) {
  const reply = await fetch(`${base}/GetDataMultiplayerVL.php`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: 'table=useVelmora&limit=30',
  });
  return reply.text();
}

try {
  const base = await startServer(options.server, join(work, 'server'), options.play, run.children);
  const browser = await launchChromium();
  run.browser = browser;
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const game = new BrowserGame(page, (message) => check('the page runs without script errors', false, message));

  // Screenshots through the game, every second of its clock. The page
  // reads its arguments from its own address's query; the server refuses a
  // query of that many fields, so they travel in the fragment, which stays
  // in the browser, and become the query before the page's scripts run.
  const args = ['--seed', '11'];
  for (let t = 10; t <= 200; t += 1) args.push('--screenshot', `${t}:/tmp/race-${t}.png`);
  await page.addInitScript(() => {
    if (location.hash.length > 1) history.replaceState(null, '', `${location.pathname}?${location.hash.slice(1)}`);
  });
  await page.goto(`${base}/play/#${args.map((a) => `arg=${encodeURIComponent(a)}`).join('&')}`);
  const menu = await game.waitFor((s) => s.shown.includes('containMainGame') && s.modules.statusGame === 'menu', 90, 'the menu');
  await game.waitFor((s) => s.time >= menu.time + 1, 30, 'the menu to settle');
  await touchTap(cdp, kOnlineButton.x, kOnlineButton.y);
  const searching = await game.waitFor((s) => s.shown.includes('findOpponentsBox'), 20, 'the match box').catch(() => null);
  check('a touch on the online button opens the match box', searching !== null);
  if (!searching) throw new Error('no match box');

  const native = startNative(base);
  const nativeQuit = native.exited.then((end) => {
    throw new Error(`the native player quit before the race (${end.code ?? end.signal}): ${end.errors.slice(-2000)}`);
  });
  // When the match box first lists both players: the count down follows.
  let met = null;
  const raced = await Promise.race([
    game.waitFor((s) => {
      if (!met && s.modules.listNamePlayer.length === 2) met = s;
      return s.modules.startViewOnline === true && s.modules.statusGame === 'play';
    }, 240, 'the race to start', 250),
    nativeQuit,
  ]);
  nativeQuit.catch(() => {});
  check('the browser and the native player meet and the race starts', true, `at ${raced.time.toFixed(1)} s of the page`);
  // Three seconds counted down from the moment the room is full (the box
  // may be seen full up to a poll late).
  const countDown = met ? raced.time - met.time : 0;
  check('the race starts after the count down', countDown >= 2.5, `${countDown.toFixed(1)} s after both were listed`);
  // Whether the browser's runner crashed while the race was undecided (a
  // win stops the winner's run too, after it is paid).
  let webCrashed = false;
  const winsBefore = raced.modules.totalWin;
  const over = await game.waitFor((s) => {
    if (s.modules.totalWin === winsBefore && /^fall/.test(s.hero.statusHero || '')) webCrashed = true;
    return s.modules.startViewOnline === false;
  }, 240, 'the race to end', 250);
  check('the race comes to an end', true, `after ${(over.time - raced.time).toFixed(1)} s`);

  // The result box: the browser player takes it with OK, as the native does.
  await game.waitFor((s) => s.shown.includes('resultOnlineBox'), 60, 'the race result').catch(() => null);
  // The box grows in: a touch before it is whole may miss, as a player's would.
  let home = null;
  for (let touch = 0; touch < 3 && !home; ++touch) {
    await page.waitForTimeout(1500);
    await touchTap(cdp, kResultOkay.x, kResultOkay.y);
    home = await game.waitFor((s) => s.modules.statusGame === 'menu', 20, 'the menu after the race').catch(() => null);
  }
  check('the OK of the race result leads back to the menu', home !== null);
  const webState = home || (await game.state());

  const ended = await native.exited;
  check('the native player runs its script to the end', ended.code === 0, ended.code === 0 ? '' : `${ended.code ?? ended.signal}: ${ended.errors.slice(-2000)}`);
  const nativeState = JSON.parse(readFileSync(join(native.dir, 'dump.json'), 'utf8'));

  const names = [webState.modules.namePlayOnline, nativeState.modules.namePlayOnline];
  check("the match box listed both players' names", met !== null && names.every((n) => met.modules.listNamePlayer.includes(n)),
    JSON.stringify({ listed: met && met.modules.listNamePlayer, names }));
  // Fresh players: the winner has its first win, the loser none.
  const wins = { browser: webState.modules.totalWin, native: nativeState.modules.totalWin };
  check('exactly one of them won', (wins.browser === 1) !== (wins.native === 1) && wins.browser + wins.native === 1, JSON.stringify(wins));
  check('the one who crashed lost', webCrashed === (wins.browser === 0), `the browser's runner ${webCrashed ? 'crashed' : 'ran on'}`);

  // Live pictures: the browser's shots from its file system, the native's from its folder.
  const byTime = (a, b) => Number(a.replace(/\D/g, '')) - Number(b.replace(/\D/g, ''));
  const webShots = (await game.files('/tmp')).filter((n) => /^race-\d+\.png$/.test(n)).sort(byTime);
  const webLive = [];
  mkdirSync(join(work, 'browser'));
  for (const name of webShots) {
    const png = await game.file(`/tmp/${name}`);
    writeFileSync(join(work, 'browser', name), png);
    if (showsLivePicture(png)) webLive.push(png);
  }
  const nativeShots = readdirSync(native.dir).filter((n) => /^shot-\d+\.png$/.test(n)).sort(byTime);
  const nativeLive = [];
  for (const name of nativeShots) {
    const png = readFileSync(join(native.dir, name));
    if (showsLivePicture(png)) nativeLive.push(png);
  }
  check("the browser player sees the native player's live picture", webLive.length > 0, `${webLive.length} of ${webShots.length} shots`);
  check("the native player sees the browser player's live picture", nativeLive.length > 0, `${nativeLive.length} of ${nativeShots.length} shots`);
  // A shot from the middle of each player's race, to look at side by side.
  if (webLive.length) writeFileSync(join(options.out, 'race-browser.png'), webLive[webLive.length >> 1]);
  if (nativeLive.length) writeFileSync(join(options.out, 'race-native.png'), nativeLive[nativeLive.length >> 1]);

  const figures = {
    countDownSeconds: Number(countDown.toFixed(1)),
    raceSeconds: Number((over.time - raced.time).toFixed(1)),
    browserShotsWithLivePicture: webLive.length,
    nativeShotsWithLivePicture: nativeLive.length,
  };
  writeFileSync(join(options.out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`figures: ${JSON.stringify(figures)}`);

  // Both raced, so both are on the board: the winner first with its win.
  let board = '';
  for (let i = 0; i < 40 && !board.includes('\n'); ++i) {
    board = await multiplayerBoard(base);
    if (!board.includes('\n')) await new Promise((r) => setTimeout(r, 250));
  }
  check('both players are on the multiplayer board, the winner first', /;1\n[^\n]*;0$/.test(board), JSON.stringify(board));
} catch (error) {
  check('the race check ran to its end', false, error.stack || String(error));
}
await run.finish();
