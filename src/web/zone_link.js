// "Copy link": the zone in the page's own address, after #, gzipped and in base64url, so that
// the link opens the page with that zone. The part after # never leaves the browser.

const LINK_START = '#zone=';
// The longest fragment read, in characters, and the most bytes it may unpack to: past either,
// the link is refused, so that a link cannot make the page swell (a zip bomb).
const MOST_LINK_CHARS = 1024 * 1024;
const MOST_LINKED_BYTES = 2 * 1024 * 1024;

function base64urlOfBytes(bytes) {
  return base64OfBytes(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function bytesOfBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters that base64url has not');
  return bytesOfBase64(text.replace(/-/g, '+').replace(/_/g, '/'));
}

async function gzipOf(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The bytes that `gzipped` unpacks to; an error when they are more than `most`.
async function gunzipAtMost(gzipped, most) {
  const reader = new Blob([gzipped]).stream().pipeThrough(new DecompressionStream('gzip')).getReader();
  const pieces = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > most) {
      reader.cancel();
      throw new Error('it unpacks to more than ' + most.toLocaleString('en') + ' bytes');
    }
    pieces.push(value);
  }
  return joinedBytes(pieces);
}

// The page's address holding the zone `name` with `bytes`.
async function linkOfZone(name, bytes) {
  return location.href.replace(/#.*$/, '') + LINK_START + encodeURIComponent(name) + ':' +
    base64urlOfBytes(await gzipOf(bytes));
}

// The zone a fragment holds, { name, bytes }; null for a fragment that holds none. A fragment
// that begins as a zone's but is not one (cut short, garbage, too big) is an error that says
// why.
async function zoneOfFragment(fragment) {
  if (!fragment.startsWith(LINK_START)) return null;
  if (fragment.length > MOST_LINK_CHARS) {
    throw new Error('it is ' + fragment.length.toLocaleString('en') + ' characters long, and a ' +
      'link may hold at most ' + MOST_LINK_CHARS.toLocaleString('en'));
  }
  const body = fragment.slice(LINK_START.length);
  const colon = body.indexOf(':');
  if (colon < 0) throw new Error('it has no zone after the name');
  let name;
  try {
    name = decodeURIComponent(body.slice(0, colon));
  } catch (error) {
    throw new Error('its name is not valid');
  }
  let gzipped;
  try {
    gzipped = bytesOfBase64url(body.slice(colon + 1));
  } catch (error) {
    throw new Error('it is not base64url (' + error.message + ')');
  }
  try {
    return { name, bytes: await gunzipAtMost(gzipped, MOST_LINKED_BYTES) };
  } catch (error) {
    if (/unpacks to more/.test(error.message)) throw error;
    throw new Error('its zone does not unpack: the link may have been cut short');
  }
}
