// The editor's text of a zone's bytes and back (src/web/zone_text.js), without a browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
// zone_text.js takes utf8SequenceAt() from byte_text.js and joinedBytes() from page_bytes.js,
// as the page's scripts share them.
globalThis.utf8SequenceAt = require('../../src/web/byte_text.js').utf8SequenceAt;
globalThis.joinedBytes = require('../../src/web/page_bytes.js').joinedBytes;
const { textOfZoneBytes, zoneBytesOfText } = require('../../src/web/zone_text.js');
const bytes = (text) => Uint8Array.from(Buffer.from(text, 'latin1'));

const cases = [
  // bytes, the text, the places of the characters that stand for one byte
  ['0Name\tHall\r\n0Description\tA\rB\x00C\n', '0Name\tHall\r\n0Description\tA\rB\x00C\n', []],
  ['Caf\xe9 \xc3\xa9t\xc3\xa9', 'Café été', [3]],  // Latin-1 and UTF-8 side by side
  ['\xef\xbb\xbfZ\xff\xfe', '\ufeffZÿþ', [2, 3]],
  ['\xf0\x9f\x90\x9f\xe9', '🐟é', [2]],  // after a character of two UTF-16 units
  ['end\xe2\x80', 'end\xe2\x80', [3, 4]],  // a UTF-8 sequence cut short by the end
];

test('bytes as the editor\'s text, and the text back as the same bytes', () => {
  for (const [input, text, singleBytes] of cases) {
    const read = textOfZoneBytes(bytes(input));
    assert.equal(read.text, text, JSON.stringify(input));
    assert.deepEqual(read.singleBytes, singleBytes, JSON.stringify(input));
    assert.deepEqual(zoneBytesOfText(read.text, read.singleBytes), bytes(input), JSON.stringify(input));
  }
});

test('any bytes at all come back the same', () => {
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  for (let round = 0; round < 500; round++) {
    const input = Uint8Array.from({ length: Math.floor(random() * 64) }, () => Math.floor(random() * 256));
    const read = textOfZoneBytes(input);
    assert.deepEqual(zoneBytesOfText(read.text, read.singleBytes), input, String([...input]));
  }
});

test('what is typed is UTF-8, and what is left keeps its byte', () => {
  const read = textOfZoneBytes(bytes('0Name\tCaf\xe9\n'));
  // "é" typed after the Latin-1 one: its place is no single byte, so it is written as UTF-8.
  const typed = read.text.replace('Café', 'Caféé');
  assert.deepEqual(zoneBytesOfText(typed, read.singleBytes), bytes('0Name\tCaf\xe9\xc3\xa9\n'));
  // A place that no longer holds a character of one byte is written as the text says.
  assert.deepEqual(zoneBytesOfText('0Name\tCaf€\n', read.singleBytes), bytes('0Name\tCaf\xe2\x82\xac\n'));
});
