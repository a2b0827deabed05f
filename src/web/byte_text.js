// The bytes a program writes, as the page's console shows them: valid UTF-8 as its
// characters, and every other byte as the Latin-1 character of that value, so that a zone
// saved in an old single-byte code page reads as well as one in UTF-8 and no byte is lost.
'use strict';

// The length of the UTF-8 sequence that `bytes[at]` begins, as far as `bytes` holds it:
// { length, whole }. length 0: the byte begins no valid sequence. whole false: the bytes end
// inside a sequence that is valid so far.
function utf8SequenceAt(bytes, at) {
  const lead = bytes[at];
  let length = 0;
  let low = 0x80;
  let high = 0xbf;  // the bounds of the second byte: no overlong forms, no surrogates
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead === 0xe0) low = 0xa0;
    if (lead === 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead === 0xf0) low = 0x90;
    if (lead === 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return { length: 0, whole: true };
  }
  for (let i = 1; i < length; i++) {
    if (at + i >= bytes.length) return { length, whole: false };
    const byte = bytes[at + i];
    if (i === 1 ? byte < low || byte > high : (byte & 0xc0) !== 0x80) {
      return { length: 0, whole: true };
    }
  }
  return { length, whole: true };
}

// Decodes a stream of bytes that may arrive in pieces: a UTF-8 sequence cut between two
// pieces is held back until the next one completes it.
class ByteTextDecoder {
  constructor() {
    this.held = new Uint8Array(0);
    // A byte order mark is text like any other: the program printed it.
    this.utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
  }

  // The text of `bytes`, after what was held back.
  decode(bytes) {
    if (this.held.length > 0) {
      const joined = new Uint8Array(this.held.length + bytes.length);
      joined.set(this.held);
      joined.set(bytes, this.held.length);
      bytes = joined;
      this.held = new Uint8Array(0);
    }
    let text = '';
    let runStart = 0;  // the start of a run of valid UTF-8, decoded in one go
    let i = 0;
    while (i < bytes.length) {
      const byte = bytes[i];
      if (byte < 0x80) {
        i++;
        continue;
      }
      const sequence = utf8SequenceAt(bytes, i);
      if (!sequence.whole) {
        this.held = bytes.slice(i);
        break;
      }
      if (sequence.length > 0) {
        i += sequence.length;
        continue;
      }
      text += this.utf8.decode(bytes.subarray(runStart, i)) + String.fromCharCode(byte);
      runStart = ++i;
    }
    return text + this.utf8.decode(bytes.subarray(runStart, i));
  }

  // The text of what is still held back, once no more bytes come.
  end() {
    const held = this.held;
    this.held = new Uint8Array(0);
    return String.fromCharCode(...held);
  }
}

// The text of a whole run of bytes.
function decodeBytes(bytes) {
  const decoder = new ByteTextDecoder();
  return decoder.decode(bytes) + decoder.end();
}

if (typeof module === 'object') module.exports = { ByteTextDecoder, decodeBytes, utf8SequenceAt };
