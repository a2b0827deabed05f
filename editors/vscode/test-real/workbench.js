// A real VS Code to test the extension in: code-server on loopback with a home, data and
// extensions folder of its own, and its workbench in headless Chromium driven by
// playwright-core. The helpers do what a user does: open a file by Quick Open, run a command
// from the palette, press keys, and read what the workbench shows.
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitFor(what, probe, { timeout = 20000, every = 100 } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await probe();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${last})`);
    await new Promise((r) => setTimeout(r, every));
  }
}

// Starts code-server from `install` (install_code_server's folder) with the extension of
// `vsix` installed, the user settings given, and `folder` open. Returns { url, stop, log }.
async function startCodeServer({ install, vsix, settings, folder }) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'zonecheck-code-server-'));
  const dirs = { home: path.join(root, 'home'), data: path.join(root, 'data'), extensions: path.join(root, 'extensions') };
  for (const dir of Object.values(dirs)) fs.mkdirSync(dir, { recursive: true });
  fs.mkdirSync(path.join(dirs.data, 'User'), { recursive: true });
  fs.writeFileSync(path.join(dirs.data, 'User', 'settings.json'), JSON.stringify(settings, null, 2));
  const entry = path.join(install, 'node_modules', 'code-server', 'out', 'node', 'entry.js');
  const env = { ...process.env, HOME: dirs.home, XDG_CONFIG_HOME: path.join(dirs.home, '.config'), XDG_DATA_HOME: path.join(dirs.home, '.local', 'share') };
  const common = ['--config', path.join(root, 'config.yaml'), '--user-data-dir', dirs.data, '--extensions-dir', dirs.extensions];
  fs.writeFileSync(path.join(root, 'config.yaml'), 'auth: none\ncert: false\n');
  execFileSync(process.execPath, [entry, ...common, '--install-extension', vsix], { env, stdio: 'pipe' });
  const port = await freePort();
  const logFile = path.join(root, 'code-server.log');
  const log = fs.openSync(logFile, 'w');
  const child = spawn(process.execPath, [entry, ...common, '--auth', 'none', '--bind-addr', `127.0.0.1:${port}`,
    '--disable-telemetry', '--disable-update-check', '--disable-workspace-trust', '--disable-getting-started-override', folder],
  { env, stdio: ['ignore', log, log], detached: false });
  const url = `http://127.0.0.1:${port}/?folder=${encodeURIComponent(folder)}`;
  await waitFor('code-server to listen', () => fs.readFileSync(logFile, 'utf8').includes('HTTP server listening'));
  return {
    url,
    root,
    log: () => fs.readFileSync(logFile, 'utf8'),
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.once('exit', () => resolve());
      child.kill('SIGTERM');
    }),
    extensionsDir: dirs.extensions,
  };
}

// Chromium as the machine has it, headless; no sandbox only where it cannot have one (root).
async function startBrowser(playwright, executablePath) {
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
    '--disable-component-update', '--disable-default-apps', '--disable-sync', '--no-first-run',
    '--disable-features=Translate,MediaRouter', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return playwright.chromium.launch({ executablePath, headless: true, args });
}

class Workbench {
  constructor(page) {
    this.page = page;
  }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForSelector('.monaco-workbench .part.statusbar', { timeout: 60000 });
    await this.page.waitForSelector('.explorer-folders-view, .explorer-viewlet', { timeout: 60000 });
  }

  // Runs a command of the palette by its title, as typed after F1: the row of exactly that
  // title, not the first row of the list (where recently used commands stand).
  async command(title) {
    await this.page.keyboard.press('F1');
    const input = this.page.locator('.quick-input-widget input.input');
    await input.waitFor({ state: 'visible' });
    await input.fill(`>${title}`);
    const rows = this.page.locator('.quick-input-widget .monaco-list-row');
    const index = await waitFor(`the command "${title}"`, async () => {
      const labels = await rows.evaluateAll((rs) => rs.map((r) => {
        const name = r.querySelector('.label-name');
        return name ? name.textContent.trim() : '';
      }));
      const at = labels.findIndex((l) => l === title || l.endsWith(`: ${title}`));
      return at >= 0 ? at + 1 : 0;
    }, { timeout: 10000 });
    await rows.nth(index - 1).click();
    await this.page.locator('.quick-input-widget').waitFor({ state: 'hidden' }).catch(() => {});
  }

  async save() {
    await this.command('File: Save');
  }

  // The text of the hovers shown.
  async hoverText() {
    return this.page.evaluate(() => [...document.querySelectorAll('.monaco-hover')].map((h) => h.innerText).join('\n').replace(/\u00a0/g, ' '));
  }

  // Opens a file of the workspace by Quick Open, and waits for its editor.
  async openFile(relative) {
    await this.page.keyboard.press('Control+P');
    const input = this.page.locator('.quick-input-widget input.input');
    await input.waitFor({ state: 'visible' });
    await input.fill(relative);
    await this.page.locator('.quick-input-widget .monaco-list-row').first().waitFor({ state: 'visible' });
    await this.page.waitForTimeout(300);
    await input.press('Enter');
    await this.page.waitForFunction((name) => {
      const tab = document.querySelector('.tabs-container .tab.active');
      return tab && tab.getAttribute('aria-label') && tab.getAttribute('aria-label').includes(name);
    }, path.basename(relative));
    await this.page.locator('.editor-instance .monaco-editor .view-lines').first().waitFor();
  }

  // The active editor's text, by the editor's model (what the user sees, scrolled or not).
  async text() {
    return this.page.evaluate(() => {
      const lines = [...document.querySelectorAll('.editor-instance .monaco-editor .view-lines .view-line')];
      return lines.map((l) => l.textContent).join('\n');
    });
  }

  // Puts the cursor on a line (1-based) and column by Go to Line.
  async goTo(line, column = 1) {
    await this.page.keyboard.press('Control+G');
    const input = this.page.locator('.quick-input-widget input.input');
    await input.waitFor({ state: 'visible' });
    await input.fill(`:${line}:${column}`);
    await this.page.waitForTimeout(100);
    await input.press('Enter');
    await this.page.locator('.quick-input-widget').waitFor({ state: 'hidden' });
  }

  // The cursor's line and column as the status bar shows them: "Ln 12, Col 3".
  async cursor() {
    const text = await this.page.locator('.statusbar-item[id="status.editor.selection"]').innerText();
    const m = /Ln (\d+), Col (\d+)/.exec(text);
    return m ? { line: Number(m[1]), column: Number(m[2]) } : null;
  }

  // The status bar's error and warning counts.
  async problemCounts() {
    const label = await this.page.locator('.statusbar-item[id="status.problems"]').getAttribute('aria-label').catch(() => null);
    const text = label || (await this.page.locator('.statusbar-item[id="status.problems"]').innerText());
    const count = (word) => Number((new RegExp(`${word}: (\\d+)`).exec(text) || [0, 0])[1]);
    return { errors: count('Errors'), warnings: count('Warnings'), text };
  }

  // Closes every editor, the map's too, and waits until no tab is left.
  async closeAll() {
    await waitFor('every editor closed', async () => {
      if ((await this.page.locator('.tabs-container .tab').count()) === 0) return true;
      await this.command('View: Close All Editors');
      return false;
    }, { every: 500 });
  }

  // Sets zonecheck.path in the Settings editor, as a user would, and closes it.
  async setZonecheckPath(value) {
    await this.command('Preferences: Open User Settings');
    const search = this.page.locator('.settings-editor .suggest-input-container textarea, .settings-editor .search-container input').first();
    await search.waitFor({ state: 'visible' });
    await search.fill('zonecheck.path');
    const field = this.page.locator('.settings-editor input[aria-label="zonecheck.path"]');
    await field.waitFor({ state: 'visible' });
    await field.fill(value);
    await field.press('Tab');
    await this.page.waitForTimeout(500);
    await this.closeAll();
  }

  // The texts of the notifications shown.
  async notifications() {
    return this.page.locator('.notification-list-item-message').evaluateAll((ms) => ms.map((m) => m.innerText.replace(/\u00a0/g, ' ')));
  }

  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    await this.page.screenshot({ path: file });
  }
}

module.exports = { startCodeServer, startBrowser, Workbench, waitFor };
