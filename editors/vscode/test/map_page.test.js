// The map webview's page and its messages: the page's policy allows no network and no script
// but its own, and a message that is not one of the page's own is ignored.
const test = require('node:test');
const assert = require('node:assert');
const { mapPage, readMessage, roomOfLine, newNonce } = require('../map_page');

test('the page allows its own script by nonce, and nothing from the network', () => {
  const page = mapPage('abc123');
  const policy = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(page)[1];
  assert.deepStrictEqual(policy.split('; '), [
    "default-src 'none'",
    "style-src 'unsafe-inline'",
    'img-src data:',
    "script-src 'nonce-abc123'",
  ]);
  const scripts = page.match(/<script[^>]*>/g);
  assert.deepStrictEqual(scripts, ['<script nonce="abc123">']);
  assert.doesNotMatch(page, /https?:/);
});

test('each page has a nonce of its own', () => {
  const a = newNonce();
  assert.match(a, /^[A-Za-z0-9]{16,}$/);
  assert.notStrictEqual(a, newNonce());
});

test('takes the page\'s own messages and ignores every other', () => {
  const cases = [
    [{ type: 'room', room: 12 }, { type: 'room', room: 12 }],
    [{ type: 'stub', room: 0, extra: 'x' }, { type: 'stub', room: 0 }],
    [{ type: 'ready' }, { type: 'ready' }],
    [{ type: 'room', room: -1 }, null],
    [{ type: 'room', room: 1.5 }, null],
    [{ type: 'room', room: '12' }, null],
    [{ type: 'room', room: 2 ** 60 }, null],
    [{ type: 'openExternal', url: 'https://example.org' }, null],
    [{ type: 'svg', svg: '<svg/>' }, null],
    [[{ type: 'room', room: 1 }], null],
    ['room', null],
    [null, null],
    [undefined, null],
    [{ type: { toString: () => 'room' }, room: 1 }, null],
  ];
  for (const [message, expected] of cases)
    assert.deepStrictEqual(readMessage(message), expected, `message: ${JSON.stringify(message)}`);
});

test('a line\'s room is the digits it opens with', () => {
  const cases = [
    ['12North\t3', 12],
    ['0Name\tHall', 0],
    ['007Name\tBond', 7],
    ['ZoneNumber\t12', null],
    ['', null],
    [' 12Name\tx', null],
    ['99999999999999999999Name\tx', null],
  ];
  for (const [line, expected] of cases) assert.strictEqual(roomOfLine(line), expected, `line: ${JSON.stringify(line)}`);
});
