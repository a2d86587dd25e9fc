import { chromium } from 'playwright-core';
const url = process.argv[2];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=480,800',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'] });
const context = await browser.newContext({ viewport: { width: 480, height: 800 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
const page = await context.newPage();
page.on('console', m => console.log('[console]', m.type(), m.text().slice(0, 300)));
page.on('pageerror', e => console.log('[pageerror]', e.message));
const t0 = Date.now();
await page.goto(url);
await page.waitForTimeout(Number(process.argv[3] || 10000));
const shot = await page.evaluate(() => { try { return Array.from(Module.FS.readFile('/tmp/shot.png')).length; } catch (e) { return String(e); } });
console.log('shot', shot);
const bytes = await page.evaluate(() => { try { return Array.from(Module.FS.readFile('/tmp/shot.png')); } catch (e) { return []; } });
if (bytes.length) (await import('fs')).writeFileSync(process.argv[4] || '/work/shots/web/game-shot.png', Buffer.from(bytes));
await page.screenshot({ path: '/work/shots/web/page.png' });
await browser.close();
