// The map webview's page and the messages it may send. The page runs one script, its own
// (by nonce); it reaches nothing on the network, and draws the SVG that the extension posts.

// Runs inside the webview. It takes only the extension's messages, and sends only
// { type: 'ready' }, { type: 'room', room } and { type: 'stub', room }.
function webviewMain(vscode) {
  const holder = document.getElementById('map');
  let framed = null;

  function frame(room) {
    framed = room;
    for (const old of holder.querySelectorAll('g.room.at-cursor')) old.classList.remove('at-cursor');
    if (room === null || room === undefined) return;
    const group = holder.querySelector(`g.room[data-room="${room}"]`);
    if (!group) return;
    group.classList.add('at-cursor');
    group.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  function draw(svgText) {
    const parsed = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    const svg = parsed.documentElement;
    if (svg.nodeName !== 'svg' || parsed.getElementsByTagName('parsererror').length) {
      holder.textContent = 'The map could not be read.';
      return;
    }
    // The map is zonecheck's own drawing; still, nothing in it runs.
    for (const bad of svg.querySelectorAll('script, foreignObject, iframe')) bad.remove();
    for (const element of svg.querySelectorAll('*'))
      for (const attribute of [...element.attributes])
        if (/^on/i.test(attribute.name)) element.removeAttribute(attribute.name);
    holder.replaceChildren(document.importNode(svg, true));
    frame(framed);
  }

  window.addEventListener('message', (event) => {
    const message = event.data;
    if (!message || typeof message !== 'object') return;
    if (message.type === 'svg' && typeof message.svg === 'string') draw(message.svg);
    else if (message.type === 'cursor') frame(Number.isInteger(message.room) ? message.room : null);
  });

  holder.addEventListener('click', (event) => {
    const link = event.target.closest('a');
    if (link) {
      event.preventDefault();
      const href = link.getAttribute('href') || link.getAttribute('xlink:href') || '';
      const target = /^#room-(\d+)$/.exec(href);
      if (target) vscode.postMessage({ type: 'stub', room: Number(target[1]) });
      return;
    }
    const room = event.target.closest('g.room[data-room]');
    if (room) vscode.postMessage({ type: 'room', room: Number(room.getAttribute('data-room')) });
  });

  vscode.postMessage({ type: 'ready' });
}

// The page, with `nonce` as the one script's nonce. The SVG brings its own <style>, hence
// style-src 'unsafe-inline'; nothing else is allowed.
function mapPage(nonce) {
  const policy = [
    "default-src 'none'",
    "style-src 'unsafe-inline'",
    'img-src data:',
    `script-src 'nonce-${nonce}'`,
  ].join('; ');
  return `<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${policy}">
<style>
body { margin: 0; padding: 8px; background: #ffffff; color: #2b2118; }
#map svg { display: block; }
#map g.room { cursor: pointer; }
#map a { cursor: pointer; }
#map g.room.at-cursor .box { stroke: #0066cc; stroke-width: 4; }
</style>
</head>
<body>
<div id="map">Drawing the map…</div>
<script nonce="${nonce}">(${webviewMain.toString()})(acquireVsCodeApi());</script>
</body>
</html>`;
}

// The message from the webview as { type, room }, or null for anything that is not one the
// page sends: whatever else arrives is ignored.
function readMessage(message) {
  if (!message || typeof message !== 'object' || Array.isArray(message)) return null;
  if (message.type === 'ready') return { type: 'ready' };
  if (message.type !== 'room' && message.type !== 'stub') return null;
  if (!Number.isSafeInteger(message.room) || message.room < 0) return null;
  return { type: message.type, room: message.room };
}

// The room a zone line belongs to: the digits it opens with, or null (the ZoneNumber line,
// a blank line).
function roomOfLine(text) {
  const digits = /^\d+/.exec(text);
  if (!digits) return null;
  const room = Number(digits[0]);
  return Number.isSafeInteger(room) ? room : null;
}

function newNonce() {
  return require('crypto').randomBytes(18).toString('base64').replace(/[^A-Za-z0-9]/g, '');
}

module.exports = { mapPage, readMessage, roomOfLine, newNonce };
