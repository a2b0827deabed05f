// A zone as the page opened it: its name, its bytes as last read, and how to read it again.

const UNNAMED_ZONE = 'zone.txt';  // the name of a zone whose file had none

// A zone read by `read`, an async function that gives its bytes as the file holds them now.
// `again` tells whether reading again can see the builder's edits.
function makeZone(name, bytes, read, again) {
  // A name, not a path: a page saved by hand may name anything.
  let fileName = (name || UNNAMED_ZONE).replace(/[/\0]/g, '_');
  if (fileName === '.' || fileName === '..') fileName = UNNAMED_ZONE;
  return { name: fileName, bytes, read, again, gone: false };
}

// A file dropped or chosen. Through a handle (Chromium's), reading again reads the file as it
// is now; without one, the browser may give it as it was, or refuse once it has changed.
async function zoneOfFile(file, handle) {
  const read = handle
    ? async () => new Uint8Array(await (await handle.getFile()).arrayBuffer())
    : async () => new Uint8Array(await file.arrayBuffer());
  const zone = makeZone(file.name, await read(), read, true);
  zone.handle = handle;  // for following the file
  return zone;
}

// A zone that the page holds: the example, or the zone of a saved page.
function zoneOfBytes(name, bytes) {
  return makeZone(name, bytes, async () => bytes, false);
}

// Reads `zone` again, for "load". Gives back "changed", "same", "gone" (the file is no more),
// or the error by which the browser refused: then the zone stays as it was last read.
async function readZoneAgain(zone) {
  try {
    const bytes = await zone.read();
    zone.gone = false;
    if (sameBytes(bytes, zone.bytes)) return 'same';
    zone.bytes = bytes;
    return 'changed';
  } catch (error) {
    if (error && error.name === 'NotFoundError') {
      zone.gone = true;
      return 'gone';
    }
    return error;
  }
}
