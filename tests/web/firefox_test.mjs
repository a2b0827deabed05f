// The page in headless Firefox (Debian's firefox-esr), driven by npm's puppeteer-core
// through WebDriver BiDi, from file://: what editor_test.mjs shows in Chromium, and the walks of
// page_test.mjs's transcripts. Run with node --test; FIREFOX names the browser (default:
// firefox-esr on PATH), QUORBUILDER_PAGE and QUORBUILDER_NATIVE as for the other tests.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const fromRoot = (name, fallback) => path.resolve(root, process.env[name] || fallback);
const pageUrl = pathToFileURL(fromRoot('QUORBUILDER_PAGE', 'build-web/quorbuilder.html')).href;
const quorbuilder = fromRoot('QUORBUILDER_NATIVE', 'build/quorbuilder');
const { decodeBytes } = createRequire(import.meta.url)(path.join(root, 'src/web/byte_text.js'));

function nativeRun(zone, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorbuilder-firefox-'));
  fs.writeFileSync(path.join(dir, 'zone.txt'), zone);
  const run = spawnSync(quorbuilder, [], { cwd: dir, input });
  fs.rmSync(dir, { recursive: true });
  return { out: decodeBytes(run.stdout), err: decodeBytes(run.stderr) };
}
const nativeWalk = (zone, input) => nativeRun(zone, input).out;

// The transcripts that walk a zone.txt with typed input, as page_test.mjs takes them.
function walkCases() {
  const casesDir = path.join(root, 'tests/e2e/quorbuilder');
  const cases = [];
  for (const name of fs.readdirSync(casesDir).sort()) {
    const dir = path.join(casesDir, name);
    const has = (file) => fs.existsSync(path.join(dir, file));
    if (has('command') || has('stdin_closed') || has('stdin_folder') || has('stdout_full')) continue;
    if (!has('zone.txt') || !fs.statSync(path.join(dir, 'zone.txt')).isFile()) continue;
    cases.push({
      name,
      zone: fs.readFileSync(path.join(dir, 'zone.txt')),
      input: has('input') ? fs.readFileSync(path.join(dir, 'input')) : Buffer.alloc(0),
    });
  }
  return cases;
}

let browser;
before(async () => {
  const executablePath = process.env.FIREFOX ||
    execFileSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' }).trim();
  browser = await puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', executablePath, headless: true });
});
after(() => browser && browser.close());

// Runs `body` on a fresh page at `url`; then checks that no request left the page and that
// nothing ran that the page did not write (no dialog, no error).
async function withPage(body, url = pageUrl) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('dialog', (dialog) => {
    errors.push('a dialog: ' + dialog.message());
    dialog.dismiss();
  });
  try {
    await page.goto(url);
    await body(page);
  } finally {
    await context.close();
  }
  const own = requests.filter((r) => r.replace(/#.*$/, '') !== pageUrl && !r.startsWith('blob:') && !r.startsWith('data:'));
  assert.deepEqual(own, [], 'requests beyond the page itself');
  assert.deepEqual(errors, [], 'errors, or dialogs, on the page');
}

const waitFor = (page, fn, ...args) => page.waitForFunction(fn, { timeout: 15000 }, ...args);
const waitForState = (page, states) => waitFor(page, (wanted) => wanted.includes(document.body.dataset.state), states);
const editorLines = (page) => page.evaluate(() => [...document.querySelectorAll('#editor .cm-line')].map((l) => l.textContent));

async function openInEditor(page, zone) {
  await page.evaluate((data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], 'zone.txt'));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, [...zone]);
  await waitFor(page, () => document.querySelector('#editor .cm-line') !== null);
  await waitForState(page, ['key', 'line']);
  await waitFor(page, () => document.querySelector('#findings-summary').textContent !== '');
}

async function cursorToLineEnd(page, n) {
  const lines = await page.$$('#editor .cm-line');
  await lines[n - 1].click();
  await page.keyboard.press('End');
}

// The middle of the first `text` in line `n` (from 1) of the editor.
function spotOf(page, n, text) {
  return page.evaluate((index, wanted) => {
    const line = document.querySelectorAll('#editor .cm-line')[index];
    // The text node that holds it, whichever way the colours divide the line.
    const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
    let node;
    while ((node = walker.nextNode()) && (node.parentElement.closest('.cm-inlay-hint') ||
      !node.textContent.includes(wanted)));
    const range = document.createRange();
    const at = node.textContent.indexOf(wanted);
    range.setStart(node, at);
    range.setEnd(node, at + wanted.length);
    const box = range.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }, n - 1, text);
}

const zone = Buffer.from('ZoneNumber\t3\n0Name\tHall\n0Description\tA bare hall.\n0North\t1\n' +
  '1Name\tTower\n1Description\tA round room.\n1South\t0\n\n');

test('Firefox: a mistake typed gets its squiggle and its finding; hover shows the room view', async () => {
  await withPage(async (page) => {
    await openInEditor(page, zone);
    assert.equal(await page.$$eval('#editor .cm-lintRange', (l) => l.length), 0);
    await cursorToLineEnd(page, 4);
    await page.keyboard.type('\n0Nroth\t1');
    await waitFor(page, () => document.querySelector('#editor .cm-lintRange') !== null);
    await waitFor(page, () => /Nroth/.test(document.querySelector('#findings').textContent));
    const exit = await spotOf(page, 4, '1');
    await page.mouse.move(exit.x, exit.y);
    await waitFor(page, () => /Tower/.test((document.querySelector('.cm-tooltip pre.cm-room-view') || {}).textContent));
  });
});

test('Firefox: completion takes the key chosen; a quick fix mends the line', async () => {
  const mistyped = Buffer.from('ZoneNumber\t3\n0Name\tHall\n0Descriptoin\tA bare hall.\n\n');
  await withPage(async (page) => {
    await openInEditor(page, mistyped);
    await cursorToLineEnd(page, 3);
    await page.keyboard.type('\n0Nam');
    await waitFor(page, () => /^Name/.test((document.querySelector('.cm-tooltip-autocomplete li[aria-selected]') || {}).textContent));
    // CodeMirror takes no Enter for the list within its first 75 ms: a builder's pause.
    await new Promise((resolve) => setTimeout(resolve, 200));
    await page.keyboard.press('Enter');
    await waitFor(page, () => document.querySelectorAll('#editor .cm-line')[3].textContent === '0Name\t');
    const squiggle = await page.$('#editor .cm-lintRange');
    await squiggle.hover();
    await waitFor(page, () => document.querySelector('.cm-tooltip-lint .cm-diagnosticAction') !== null);
    await page.click('.cm-tooltip-lint .cm-diagnosticAction');
    await waitFor(page, () => document.querySelectorAll('#editor .cm-line')[2].textContent === '0Description\tA bare hall.');
  });
});

const mixed = Buffer.from('ZoneNumber\t3\r\n0Name\tCaf\xe9 \xc3\xa9t\xc3\xa9\r\n0Description\tA\rB\x00C\r\n' +
  '0North\t1\r\n1Name\tK\xf6nigsweg\r\n1South\t0\r\n\r\n', 'latin1');
const typedLine = '1Description\tStraße — nach Süden';
const mixedEdited = Buffer.concat([
  mixed.subarray(0, mixed.indexOf('1South')),
  Buffer.from(typedLine + '\r\n', 'utf8'),
  mixed.subarray(mixed.indexOf('1South')),
]);

test('Firefox: the bytes kept, the edited walk the native one, and the link holds the same bytes', async () => {
  const input = 'look\nn\nlook\n';
  let link;
  await withPage(async (page) => {
    await openInEditor(page, mixed);
    assert.equal((await editorLines(page))[1], '0Name\tCafé été');
    await cursorToLineEnd(page, 5);
    await page.keyboard.type('\n' + typedLine);
    await page.click('#walk-again');
    for (const line of input.trimEnd().split('\n')) {
      for (;;) {
        await waitForState(page, ['key', 'line']);
        if (await page.evaluate(() => document.body.dataset.state) === 'line') break;
        await page.click('#pause-hint');
      }
      await page.$eval('#command', (input, typed) => {
        input.value = typed;
        input.form.requestSubmit();
      }, line);
    }
    await waitForState(page, ['line']);
    const out = await page.$$eval('#console .out', (spans) => spans.map((s) => s.textContent).join(''));
    const native = nativeWalk(mixedEdited, Buffer.from(input));
    assert.equal(out, native.slice(0, out.length));
    assert.ok(out.length > native.length - 40, 'the walk went as far as the native one');
    await page.click('#copy-link');
    await waitFor(page, () => location.hash.startsWith('#zone='));
    link = await page.evaluate(() => location.href);
    const hash = link.slice(link.indexOf('#'));
    assert.equal(zlib.gunzipSync(Buffer.from(hash.slice(hash.indexOf(':') + 1), 'base64url')).compare(mixedEdited), 0);
  });
  await withPage(async (page) => {
    await waitForState(page, ['key', 'line']);
    assert.equal((await editorLines(page))[1], '0Name\tCafé été');
  }, link);
  await withPage(async (page) => {
    await waitFor(page, () => /link holds no zone/.test(document.querySelector('#editor-note').textContent));
    await page.click('#example');
    await waitForState(page, ['key']);
  }, link.slice(0, link.length - 30));
});

// Types the lines of `input` at the console, each once the walk waits for a line, answering
// each pause with a key; a last line without its LF goes with Ctrl+D, and Ctrl+D on an empty
// line ends the input; then waits for the walk to end.
async function typeTranscript(page, input) {
  const waitForLine = async () => {
    for (;;) {
      await waitForState(page, ['key', 'line', 'ended']);
      const now = await page.evaluate(() => document.body.dataset.state);
      if (now !== 'key') return now;
      await page.keyboard.press('Space');
    }
  };
  const ctrlD = async () => {
    await page.focus('#command');
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
  };
  const setLine = (line) => page.$eval('#command', (field, typed) => { field.value = typed; }, line);
  const lines = Buffer.from(input).toString('utf8').split('\n');
  const last = lines.pop();
  for (const line of lines) {
    if (await waitForLine() === 'ended') return;
    await setLine(line);
    await page.focus('#command');
    await page.keyboard.press('Enter');
  }
  if (last !== '' && await waitForLine() !== 'ended') {
    await setLine(last);
    await ctrlD();
  }
  while (await waitForLine() !== 'ended') await ctrlD();
}

test('Firefox: every walk of the transcripts is what the native quorbuilder prints', async (t) => {
  for (const c of walkCases()) {
    await t.test(c.name, async () => {
      const native = nativeRun(c.zone, c.input);
      await withPage(async (page) => {
        await page.evaluate((data) => {
          const transfer = new DataTransfer();
          transfer.items.add(new File([new Uint8Array(data)], 'zone.txt'));
          document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }, [...c.zone]);
        await typeTranscript(page, c.input);
        const shown = await page.evaluate(() => {
          const text = (kind) => [...document.querySelectorAll('#console .' + kind)].map((s) => s.textContent).join('');
          return { out: text('out'), err: text('err') };
        });
        assert.equal(shown.out, native.out);
        assert.equal(shown.err, native.err);
      });
    });
  }
});
