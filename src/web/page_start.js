// The page's last part: the zone put in a link, a file followed, the panes on a phone, and
// the start, which opens the zone that the page or its link holds.

// ---- the zone in a link, and a file followed

$('copy-link').addEventListener('click', async () => {
  if (!walk) return;
  const link = await linkOfZone(walk.zone.name, await walk.zone.read());
  if (link.length - link.indexOf('#') > MOST_LINK_CHARS) {
    editorNote('This zone is too big for a link (' + link.length.toLocaleString('en') +
      ' characters; a link holds at most ' + MOST_LINK_CHARS.toLocaleString('en') +
      '): Save this page with the zone instead.');
    return;
  }
  history.replaceState(null, '', link);
  try {
    await navigator.clipboard.writeText(link);
    editorNote('The link is copied, and in the address bar: ' + link.length.toLocaleString('en') +
      ' characters. It holds the zone itself; nothing was sent anywhere.');
  } catch (error) {
    editorNote('The link is in the address bar (this browser would not copy it): ' +
      link.length.toLocaleString('en') + ' characters.');
  }
});

const follower = new FileFollower(async (fileBytes) => {
  const editor = await editorReady;
  if (!walk) return;
  // An area file followed is imported anew; one that no longer imports leaves the zone be.
  const bytes = walk.zone.area ? await walk.zone.fromArea(fileBytes) : fileBytes;
  if (!bytes || !editor.open(bytes, walk.zone.name)) return;
  walk.zone.bytes = bytes;
  editorNote('The file changed on disk: the editor holds it as it is now' +
    (walk.zone.area ? ', imported anew.' : '.'));
  checkZone(walk.zone);
}, (error) => {
  $('follow').textContent = 'Follow this file';
  editorNote('The file can no longer be read (' + (error.name || error) + '): it is followed no more.');
});
$('follow').hidden = !FileFollower.available();
$('follow').addEventListener('click', async () => {
  if (!walk || !walk.zone.handle) return;
  if (follower.following()) {
    follower.stop();
    $('follow').textContent = 'Follow this file';
    return;
  }
  follower.follow(walk.zone.handle, walk.zone.area ? walk.zone.area.bytes : await walk.zone.readFile());
  $('follow').textContent = 'Stop following';
  editorNote('Following ' + walk.zone.name + ': each change saved to it on disk comes into the editor.');
});

async function openFragment() {
  let linked;
  try {
    linked = await zoneOfFragment(location.hash);
  } catch (error) {
    history.replaceState(null, '', location.href.replace(/#.*$/, ''));
    editorNote('The link holds no zone that can be opened: ' + error.message + '.');
    consolePane.note('The link holds no zone that can be opened: ' + error.message + '.');
    return false;
  }
  if (!linked) return false;
  openZone(zoneOfBytes(linked.name, linked.bytes));
  return true;
}
window.addEventListener('hashchange', openFragment);

// ---- the panes on a phone: one at a time

for (const tab of document.querySelectorAll('#tabs button')) {
  tab.addEventListener('click', () => {
    document.body.dataset.tab = tab.dataset.tab;
    for (const other of document.querySelectorAll('#tabs button')) {
      other.setAttribute('aria-pressed', String(other === tab));
    }
  });
}

// ---- start: a page saved with a zone walks it at once

const saved = $('saved-zone');
if (saved) {
  openZone(zoneOfBytes(saved.dataset.name, bytesOfBase64(saved.textContent)));
} else if (location.hash.startsWith(LINK_START)) {
  setState('empty');
  openFragment();
} else {
  setState('empty');
  consolePane.note('Drop a zone file on this page, or choose one with Open zone…, to walk it ' +
    'as the game shows it; its map and zonecheck\'s findings show beside the walk. ' +
    'An area file (CircleMUD .wld, ROM, Merc or Smaug .are) is imported as zoneimport imports ' +
    'it, and its zone walked, edited and drawn. ' +
    'Nothing leaves this computer: the page runs both programs itself.');
}
