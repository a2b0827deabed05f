// A zone's bytes as the editor's text, and back: valid UTF-8 as its characters and every other
// byte as its Latin-1 character, as the console shows them (byte_text.js). The characters that
// stood for single bytes are remembered by their place in the text, so that text left as it
// was is saved as the bytes it came from, and only what is typed is written as UTF-8. It needs
// utf8SequenceAt() of byte_text.js.

// The text of `bytes`, and the places (UTF-16 offsets) of the characters that are one byte.
function textOfZoneBytes(bytes) {
  const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
  let text = '';
  const singleBytes = [];
  let runStart = 0;
  let i = 0;
  while (i < bytes.length) {
    if (bytes[i] < 0x80) {
      i++;
      continue;
    }
    const sequence = utf8SequenceAt(bytes, i);
    if (sequence.length > 0 && sequence.whole) {
      i += sequence.length;
      continue;
    }
    text += utf8.decode(bytes.subarray(runStart, i));
    singleBytes.push(text.length);
    text += String.fromCharCode(bytes[i]);
    runStart = ++i;
  }
  return { text: text + utf8.decode(bytes.subarray(runStart)), singleBytes };
}

// The bytes of `text`: UTF-8, but for the characters at `singleBytes` (offsets, ascending),
// each written as its one byte.
function zoneBytesOfText(text, singleBytes) {
  const utf8 = new TextEncoder();
  const pieces = [];
  let from = 0;
  const add = (piece) => pieces.push(piece);
  for (const at of singleBytes) {
    const code = text.charCodeAt(at);
    if (at < from || code > 0xff) continue;
    add(utf8.encode(text.slice(from, at)));
    add(Uint8Array.of(code));
    from = at + 1;
  }
  add(utf8.encode(text.slice(from)));
  return joinedBytes(pieces);
}

if (typeof module === 'object') module.exports = { textOfZoneBytes, zoneBytesOfText };
