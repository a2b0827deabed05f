// The console's decoding of the programs' bytes (src/web/byte_text.js), without a browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const { ByteTextDecoder, decodeBytes } = createRequire(import.meta.url)('../../src/web/byte_text.js');
const bytes = (text) => Uint8Array.from(Buffer.from(text, 'latin1'));

const cases = [
  ['plain\tASCII\r\n\x00\x1a', 'plain\tASCII\r\n\x00\x1a'],
  ['Caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x90\x9f', 'Café — 🐟'],  // UTF-8 as its characters
  ['Caf\xe9 \xff', 'Café ÿ'],  // any other byte as Latin-1
  ['\xef\xbb\xbfZone', '\ufeffZone'],  // a byte order mark is text like any other
  ['\xc0\xaf \xe0\x80\x80 \xed\xa0\x80 \xf4\x90\x80\x80', '\xc0\xaf \xe0\x80\x80 \xed\xa0\x80 \xf4\x90\x80\x80'],  // overlong, surrogate, past U+10FFFF
  ['end\xe2\x80', 'end\xe2\x80'],  // cut short by the end
  ['\xe2\x80A', '\xe2\x80A'],  // cut short by a byte that does not continue it
];

test('bytes read as UTF-8 where they are, and as Latin-1 where not', () => {
  for (const [input, expected] of cases) {
    assert.equal(decodeBytes(bytes(input)), expected, JSON.stringify(input));
  }
});

test('the text is the same wherever the bytes are cut into pieces', () => {
  for (const [input, expected] of cases) {
    const whole = bytes(input);
    for (let cut = 0; cut <= whole.length; cut++) {
      for (let second = cut; second <= whole.length; second++) {
        const decoder = new ByteTextDecoder();
        const text = decoder.decode(whole.subarray(0, cut)) + decoder.decode(whole.subarray(cut, second)) +
          decoder.decode(whole.subarray(second)) + decoder.end();
        assert.equal(text, expected, `${JSON.stringify(input)} cut at ${cut} and ${second}`);
      }
    }
  }
});
