// Takes the README's picture of the live view: the modeless macro dialog with the levels
// dialog over it.   VORKAN_HOST=build/release/bin/vorkan-host node screenshot.mjs OUT.png
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

const out = process.argv[2] || 'live-view.png';
const home = mkdtempSync(join(tmpdir(), 'vorkan-shot-'));
const host = spawn(process.env.VORKAN_HOST, ['serve', '--port', '0'], {cwd: home, env: {...process.env, HOME: home}});
let text = '';
const url = await new Promise((resolve, reject) => {
  host.stdout.on('data', (d) => {
    text += d;
    const m = /serving the live view at (\S+)/.exec(text);
    if (m) resolve(m[1]);
  });
  host.on('exit', () => reject(new Error(text)));
});
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args});
const page = await browser.newPage({viewport: {width: 1760, height: 1240}});
await page.goto(url);
await page.waitForSelector('body[data-role="driver"]');
await page.locator('#launchers button', {hasText: 'StartDlgMacroModeless'}).first().click();
await page.waitForSelector('.window[data-frame]');
await page.waitForTimeout(500);
await page.screenshot({path: out});
await browser.close();
host.kill('SIGINT');
await new Promise((r) => host.once('exit', r));
rmSync(home, {recursive: true, force: true});
