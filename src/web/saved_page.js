// "Save this page with the zone": the page as it came, with the zone's bytes in it, which it
// walks as soon as it opens.

// The name of the saved page of a zone: harbour.html for harbour.txt.
function savedPageName(zoneName) {
  return (zoneName.replace(/\.[^.]*$/, '') || 'zone') + '.html';
}

// The HTML of `pristine`, the page's own element as it came, holding `zone` in a script
// element "saved-zone" in place of any zone it held before.
function savedPageHtml(pristine, zone) {
  const copy = pristine.cloneNode(true);
  const old = copy.querySelector('#saved-zone');
  if (old) old.remove();
  const data = document.createElement('script');
  data.type = 'application/octet-stream';
  data.id = 'saved-zone';
  data.dataset.name = zone.name;
  data.textContent = base64OfBytes(zone.bytes);
  copy.querySelector('head').append(data);
  return '<!DOCTYPE html>\n' + copy.outerHTML;
}

// Has the browser download `html` as a file named `name`.
function download(html, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
