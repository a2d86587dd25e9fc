// What the browser checks share: a velmora-server on loopback serving the
// page, Debian's Chromium in headless mode with software GL, the game's
// page read through its console dump, and touches sent the way a phone's
// browser delivers them.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { chromium } from 'playwright-core';

// "--name value" pairs; every name in `required` must be given.
export function parseOptions(argv, required, tool) {
  const options = Object.fromEntries(
    argv.reduce((pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []),
  );
  for (const name of required) {
    if (!options[name]) {
      console.error(`${tool}: --${name} is required`);
      process.exit(2);
    }
  }
  return options;
}

// The checks of one run: each printed as it is made; the run ends within
// its budget, stopping the browser and every child, removing its work
// folder, and exits 1 when any check failed.
export class CheckRun {
  constructor(tool, budgetSeconds, work) {
    this.checks = [];
    this.children = [];
    this.browser = null;
    this.work = work;
    this.budget = setTimeout(() => {
      this.check(`the ${tool} finished within its budget`, false, `${budgetSeconds} s`);
      this.finish(1);
    }, budgetSeconds * 1000);
  }

  check(name, ok, detail = '') {
    this.checks.push({ name, ok, detail });
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
  }

  async finish(code) {
    clearTimeout(this.budget);
    if (this.browser) await this.browser.close().catch(() => {});
    for (const child of this.children) if (child.exitCode === null) child.kill('SIGTERM');
    // VELMORA_KEEP_WEB_WORK keeps the folder to look at.
    if (!process.env.VELMORA_KEEP_WEB_WORK) rmSync(this.work, { recursive: true, force: true });
    else console.log(`kept ${this.work}`);
    const failed = this.checks.filter((c) => !c.ok).length;
    console.log(`${this.checks.length - failed} passed, ${failed} failed`);
    process.exit(code !== undefined ? code : failed ? 1 : 0);
  }
}

// Starts velmora-server on a free loopback port; resolves to its base
// address once it listens. The child is added to `children` to be stopped.
export function startServer(binary, dataDir, playDir, children) {
  mkdirSync(dataDir, { recursive: true });
  return new Promise((resolve, reject) => {
    const server = spawn(binary, ['--listen', '127.0.0.1:0', '--data-dir', dataDir, '--play-dir', playDir], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    children.push(server);
    server.stdout.on('data', (chunk) => {
      const match = /listening on 127\.0\.0\.1:(\d+)/.exec(chunk.toString());
      if (match) resolve(`http://127.0.0.1:${match[1]}`);
    });
    server.on('exit', (code) => reject(new Error(`velmora-server exited with ${code}`)));
  });
}

// Chromium from PATH, as a player's would be found.
function chromiumPath() {
  const found = spawnSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' });
  const path = found.stdout.trim();
  if (!path) throw new Error('no chromium on PATH');
  return path;
}

export function launchChromium() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=480,800',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// A phone-sized touch page.
export function phoneContext(browser, deviceScaleFactor = 1) {
  return browser.newContext({ viewport: { width: 480, height: 800 }, hasTouch: true, isMobile: true, deviceScaleFactor });
}

// The game's page, read through its console dump ("velmora-state {...}").
// onFault hears of script errors on the page.
export class BrowserGame {
  constructor(page, onFault) {
    this.page = page;
    this.states = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('velmora-state ')) {
        const state = JSON.parse(text.slice('velmora-state '.length));
        this.states.push(state);
        this.waiters.splice(0).forEach((resolve) => resolve(state));
      } else if (message.type() === 'error') {
        console.log(`[page] ${text}`);
      }
    });
    page.on('pageerror', (error) => onFault(error.message));
  }

  // Asks the game to dump its state through the console and waits for the line.
  async state() {
    const next = new Promise((resolve) => this.waiters.push(resolve));
    await this.page.evaluate(() => Module.ccall('velmora_dump_state', null, [], []));
    return next;
  }

  async waitFor(predicate, seconds, what, pollMs = 100) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      const ready = await this.page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true).catch(() => false);
      if (ready) {
        const state = await this.state();
        if (predicate(state)) return state;
      }
      await this.page.waitForTimeout(pollMs);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  async file(path) {
    const bytes = await this.page.evaluate((p) => Array.from(Module.FS.readFile(p)), path);
    return Buffer.from(bytes);
  }

  async files(folder) {
    return this.page.evaluate((f) => Module.FS.readdir(f).filter((n) => n !== '.' && n !== '..'), folder);
  }
}

// Touches through the browser's input pipeline, in CSS pixels.
export async function touchTap(cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, 60));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
