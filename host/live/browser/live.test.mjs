// The live view in headless Chromium, used as a person uses it: launchers from the menu, the
// mouse and the keyboard on the windows drawn in the page, a pick answered in the page. What the
// page shows is checked (captions, journal lines, records), and control texts are read back
// through the host.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const hostProgram = process.env.VORKAN_HOST;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
assert.ok(hostProgram, 'VORKAN_HOST names the vorkan-host program');

let host, url, home, browser, page;
const hostLog = {text: ''};

// Starts `vorkan-host serve` on a free port; resolves once it printed its URL. Its output
// gathers in `log.text`.
function startHost(args = [], log = {text: ''}) {
  return new Promise((resolve, reject) => {
    const child = spawn(hostProgram, ['serve', '--port', '0', ...args], {
      cwd: home, env: {...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config')},
      stdio: ['ignore', 'pipe', 'pipe']});
    const timer = setTimeout(() => reject(new Error('the host printed no URL:\n' + log.text)), 60000);
    child.stdout.on('data', (d) => {
      log.text += d;
      const m = /serving the live view at (http:\/\/\S+)/.exec(log.text);
      if (m) { clearTimeout(timer); resolve({child, url: m[1]}); }
    });
    child.stderr.on('data', (d) => { log.text += d; });
    child.on('exit', (code) => reject(new Error(`the host ended (${code}) before serving:\n${log.text}`)));
  });
}
// Ctrl+C: the server unloads the module and ends cleanly, whatever is still open.
async function stopHost(child, log) {
  const ended = new Promise((resolve) => child.once('exit', (code, signal) => resolve({code, signal})));
  child.kill('SIGINT');
  const {code, signal} = await ended;
  assert.equal(signal, null, log.text);
  assert.equal(code, 0, 'the host ended cleanly after Ctrl+C:\n' + log.text.slice(-4000));
  assert.match(log.text, /unload/);
}

before(async () => {
  home = mkdtempSync(join(tmpdir(), 'vorkan-live-'));
  ({child: host, url} = await startHost([], hostLog));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({executablePath: chromiumPath, args});
  page = await browser.newPage({viewport: {width: 1800, height: 1300}});
  await page.goto(url);
  await page.waitForSelector('body[data-role="driver"]');
});

after(async () => {
  await browser?.close();
  if (host && host.exitCode === null) await stopHost(host, hostLog);
  rmSync(home, {recursive: true, force: true});
});

// ---- Reading the host: the windows with their controls, as the page's host sees them.
const token = () => new URL(url).searchParams.get('token');
async function windows() {
  const r = await fetch(new URL('/api/windows?token=' + token(), url));
  assert.equal(r.status, 200);
  return r.json();
}
function findIn(controls, id) {
  for (const c of controls) {
    if (c.id === id && c.visible) return c;
    const inner = c.children && findIn(c.children, id);
    if (inner) return inner;
  }
  return null;
}
async function until(what, probe, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await probe();
    if (last) return last;
    if (Date.now() > end) assert.fail(`waited in vain for ${what}\n` + hostLog.text.slice(-3000));
    await new Promise((r) => setTimeout(r, 50));
  }
}
const windowOf = (template) => until(`window ${template}`, async () => (await windows()).find((w) => w.template === template));
const gone = (template) => until(`window ${template} to close`, async () => !(await windows()).some((w) => w.template === template));
async function control(template, id) {
  return until(`control ${id} of window ${template}`, async () => {
    const w = (await windows()).find((x) => x.template === template);
    return w && findIn(w.controls, id);
  });
}
async function textOf(template, id) { return (await control(template, id)).text; }
// Input reaches the host a moment after the page sent it: texts are awaited, not read once.
async function expectText(template, id, text) {
  await until(`"${text}" in control ${id} of window ${template}`, async () => (await textOf(template, id)) === text);
}

// ---- Acting in the page: screen coordinates are the #screen element's pixels.
async function screenAt(x, y) {
  const box = await page.locator('#screen').boundingBox();
  return {x: box.x + x, y: box.y + y};
}
async function clickControl(template, id) {
  const c = await control(template, id);
  const p = await screenAt(c.x + c.w / 2, c.y + c.h / 2);
  await page.mouse.click(p.x, p.y);
}
async function launch(label) {
  await page.locator('#launchers button', {hasText: label}).first().click();
}
// Replaces an edit field's text as a person does: click into it, go to its end, erase, type.
async function retype(template, id, text) {
  await clickControl(template, id);
  const old = await textOf(template, id);
  await page.keyboard.press('End');
  for (let i = 0; i < old.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}
const journalText = () => page.locator('#journal').innerText();

test('the levels dialog from the menu: a level added through the name prompt, OK, and the record', async () => {
  await launch('StartDlgLevels (levels.json)');
  const levels = await windowOf(243);
  await page.waitForSelector(`.window[data-template="243"][data-frame]`);
  assert.equal(await page.locator('.window[data-template="243"]').getAttribute('data-caption'), levels.caption);
  assert.ok(await page.locator('#window-list').innerText().then((t) => t.includes(levels.caption)));

  await clickControl(243, 1088);  // the new level button opens the name prompt
  await windowOf(8069);
  await expectText(8069, 8003, 'New');
  await retype(8069, 8003, 'Mezzanine');
  await expectText(8069, 8003, 'Mezzanine');
  await clickControl(8069, 1);
  await gone(8069);
  await expectText(243, 1000, 'Mezzanine');
  await clickControl(243, 1);
  await gone(243);

  const record = page.locator('#records pre.record').first();
  await until('the record in the page', async () => (await record.innerText()).includes('Mezzanine'));
  const levelsRecord = JSON.parse(await record.innerText());
  assert.equal(levelsRecord.levels.length, 5);
  assert.equal(levelsRecord.levels[4].name, 'Mezzanine');
  assert.match(await page.locator('#console').innerText(), /result: true/);
});

test('the modeless macro dialog: a value typed and Enter reach the journal, the tabs switch by mouse', async () => {
  await launch('StartDlgMacroModeless');
  await windowOf(8131);
  await page.waitForSelector(`.window[data-template="8131"][data-frame]`);
  await retype(8131, 33002, '12');
  await page.keyboard.press('Enter');
  await until('the change in the journal', async () => /UpdateModule/.test(await journalText()));

  const tabs = await until('the tab control', async () => {
    const w = (await windows()).find((x) => x.template === 8131);
    const walk = (cs) => cs.flatMap((c) => [c, ...walk(c.children || [])]);
    return w && walk(w.controls).find((c) => c.class === 'SysTabControl32' && c.visible && c.items?.length > 1);
  });
  const target = tabs.selected === 0 ? 1 : 0;
  const item = tabs.items[target];
  const p = await screenAt(item.x + item.w / 2, item.y + item.h / 2);
  await page.mouse.click(p.x, p.y);
  await until(`tab ${target} selected`, async () => {
    const w = (await windows()).find((x) => x.template === 8131);
    const walk = (cs) => cs.flatMap((c) => [c, ...walk(c.children || [])]);
    return walk(w.controls).find((c) => c.id === tabs.id && c.class === 'SysTabControl32')?.selected === target;
  });
});

test('a pick in the drawing answered from the page', async () => {
  await windowOf(8131);
  await clickControl(8131, 1176);  // select other macros: a pick of macros in the drawing
  await page.waitForSelector('#ask:not([hidden])');
  assert.match(await page.locator('#ask-text').innerText(), /macros/i);
  await page.locator('#ask-input').fill('301');
  await page.locator('#ask-ok').click();
  await until('the pick in the journal', async () => /SelectOtherMacros ids=\[301\]/.test(await journalText()));
  await page.waitForSelector('#ask', {state: 'hidden'});
  await clickControl(8131, 1);  // OK closes the modeless dialog
  await gone(8131);
});

test('a control dragged in the designer with the mouse', async () => {
  await launch('StartDlgDesigner');
  const designer = await windowOf(227);
  await clickControl(227, 1300);  // a new cell edit at a fifth of the picture
  await until('the new control (not selected yet)', async () => !(await control(227, 1304)).enabled);
  const from = await screenAt(designer.clientX + 121, designer.clientY + 69);
  const to = await screenAt(designer.clientX + 450, designer.clientY + 260);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 5; ++i) await page.mouse.move(from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5);
  await page.mouse.up();
  await until('the dragged control selected', async () => (await textOf(227, 1304)) === 'New');
  // A click where it went finds it there.
  await page.mouse.click(to.x, to.y);
  await expectText(227, 1304, 'New');

  // Save as: the file dialog asks in the page; cancelled, nothing is written.
  await clickControl(227, 1302);
  await page.waitForSelector('#ask:not([hidden])');
  assert.match(await page.locator('#ask-title').innerText(), /^Save as/);
  await page.locator('#ask-cancel').click();
  await page.waitForSelector('#ask', {state: 'hidden'});

  await clickControl(227, 1);  // OK; the question whether to save the change: No
  const box = await until('the question or the designer closed', async () => {
    const all = await windows();
    return all.find((w) => w.template === 0 && findIn(w.controls, 7)) || (!all.some((w) => w.template === 227) && 'closed');
  });
  if (box !== 'closed') {
    const no = findIn(box.controls, 7);
    const p = await screenAt(no.x + no.w / 2, no.y + no.h / 2);
    await page.mouse.click(p.x, p.y);
  }
  await gone(227);
});

test('requests without the token are refused, bodies are bounded', async () => {
  const bare = new URL(url);
  bare.search = '';
  assert.equal((await fetch(bare)).status, 403);
  assert.equal((await fetch(new URL('/api/windows?token=x' + token().slice(1), url))).status, 403);
  const big = await fetch(new URL('/input?client=1&token=' + token(), url), {method: 'POST', body: 'x'.repeat(100000)});
  assert.equal(big.status, 413);
});

test('a second page watches, and takes over a modal dialog when the first page closes', async () => {
  const second = await browser.newPage({viewport: {width: 1800, height: 1300}});
  await second.goto(url);
  await second.waitForSelector('body[data-role="watcher"]');
  assert.match(await second.locator('#role').innerText(), /watches/);
  await launch('StartDlgLevels (levels.json)');
  await windowOf(243);
  await second.waitForSelector('.window[data-template="243"][data-frame]');

  await page.close();
  await second.waitForSelector('body[data-role="driver"]');
  page = second;
  await clickControl(243, 2);  // Cancel, from the page that drives now
  await gone(243);
  await until('the result in the command line', async () => /result: false/.test(await page.locator('#console').innerText()));
});

test('a scenario runs first, and the person carries on where it ends', async () => {
  const records = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'samples', 'records');
  const scenario = join(home, 'start.vks');
  writeFileSync(scenario, [
    `record splice MacroData "${records}/macros/beam_splice.json"`,
    `record dialog MacroDialogSlot "${records}/macro_dialog.json"`,
    'open StartDlgMacroModeless splice dialog',
    'window 8131', '  retype 33002 "12"', '  key enter', 'end', ''].join('\n'));
  const log = {text: ''};
  const started = await startHost([scenario], log);
  const saved = {url, page};
  url = started.url;
  try {
    page = await browser.newPage({viewport: {width: 1800, height: 1300}});
    await page.goto(url);
    await page.waitForSelector('body[data-role="driver"]');
    await expectText(8131, 33002, '12');
    await until('the scenario\'s change in the journal', async () => /UpdateModule/.test(await journalText()));
    const before = (await journalText()).split('\n').length;
    await retype(8131, 33002, '14');
    await page.keyboard.press('Enter');
    await expectText(8131, 33002, '14');
    await until('the person\'s change in the journal', async () => (await journalText()).split('\n').length > before);
    await page.close();
  } finally {
    ({url, page} = saved);
    await stopHost(started.child, log);
  }
  assert.match(log.text, /start\.vks: passed/);
});
