// Draws terminal screens, as tmux's capture-pane -e gives them (text with SGR colour codes), as
// PNG pictures in headless Chromium: a terminal editor's screen, for a person to look at.
// Usage: node render_terminal.js CHROMIUM SCREEN.ansi...   (each SCREEN.png beside its .ansi)
const { chromium } = require('playwright-core');
const fs = require('fs');

const BASIC = ['#1c1c1c', '#cd3131', '#0dbc79', '#e5e510', '#2472c8', '#bc3fbc', '#11a8cd', '#e5e5e5',
  '#666666', '#f14c4c', '#23d18b', '#f5f543', '#3b8eea', '#d670d6', '#29b8db', '#ffffff'];

function color256(n) {
  if (n < 16) return BASIC[n];
  if (n >= 232) {
    const v = 8 + (n - 232) * 10;
    return `rgb(${v},${v},${v})`;
  }
  const i = n - 16;
  const level = (c) => (c === 0 ? 0 : 55 + c * 40);
  return `rgb(${level(Math.floor(i / 36))},${level(Math.floor(i / 6) % 6)},${level(i % 6)})`;
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// One screen's text with its SGR codes as HTML spans.
function toHtml(screen) {
  let state = {};
  let html = '';
  for (const part of screen.split(/(\x1b\[[0-9;:]*m)/)) {
    const sgr = /^\x1b\[([0-9;:]*)m$/.exec(part);
    if (!sgr) {
      if (!part) continue;
      const fg = state.reverse ? state.bg || '#1c1c1c' : state.fg;
      const bg = state.reverse ? state.fg || '#d4d4d4' : state.bg;
      const style = [fg && `color:${fg}`, bg && `background:${bg}`, state.bold && 'font-weight:bold',
        state.italic && 'font-style:italic', state.underline && 'text-decoration:underline'].filter(Boolean).join(';');
      html += style ? `<span style="${style}">${escapeHtml(part)}</span>` : escapeHtml(part);
      continue;
    }
    const codes = (sgr[1] || '0').split(';').map((c) => c.split(':'));
    for (let i = 0; i < codes.length; ++i) {
      const code = Number(codes[i][0] || 0);
      if (code === 0) state = {};
      else if (code === 1) state.bold = true;
      else if (code === 3) state.italic = true;
      else if (code === 4) state.underline = codes[i][1] !== '0';
      else if (code === 7) state.reverse = true;
      else if (code === 22) state.bold = false;
      else if (code === 23) state.italic = false;
      else if (code === 24) state.underline = false;
      else if (code === 27) state.reverse = false;
      else if (code >= 30 && code <= 37) state.fg = BASIC[code - 30];
      else if (code >= 90 && code <= 97) state.fg = BASIC[code - 90 + 8];
      else if (code >= 40 && code <= 47) state.bg = BASIC[code - 40];
      else if (code >= 100 && code <= 107) state.bg = BASIC[code - 100 + 8];
      else if (code === 39) delete state.fg;
      else if (code === 49) delete state.bg;
      else if (code === 38 || code === 48 || code === 58) {
        const key = code === 38 ? 'fg' : code === 48 ? 'bg' : 'ul';
        let value;
        if (Number(codes[i + 1] && codes[i + 1][0]) === 5) {
          value = color256(Number(codes[i + 2][0]));
          i += 2;
        } else if (Number(codes[i + 1] && codes[i + 1][0]) === 2) {
          value = `rgb(${codes[i + 2][0]},${codes[i + 3][0]},${codes[i + 4][0]})`;
          i += 4;
        }
        if (key !== 'ul' && value) state[key] = value;
      }
    }
  }
  return html;
}

(async () => {
  const [executablePath, ...screens] = process.argv.slice(2);
  const args = ['--disable-gpu'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath, args });
  const page = await browser.newPage({ deviceScaleFactor: 1 });
  for (const screen of screens) {
    const body = toHtml(fs.readFileSync(screen, 'utf8').replace(/\n$/, ''));
    await page.setContent(`<!DOCTYPE html><html><body style="margin:0;background:#1c1c1c">
<pre id="screen" style="margin:0;padding:8px;display:inline-block;color:#d4d4d4;background:#1c1c1c;font:14px/1.25 'DejaVu Sans Mono','Liberation Mono',monospace">${body}</pre></body></html>`);
    await page.locator('#screen').screenshot({ path: screen.replace(/\.ansi$/, '') + '.png' });
  }
  await browser.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
