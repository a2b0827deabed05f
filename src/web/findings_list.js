// The list of zonecheck's findings under the map: line number, kind and text of each, and
// the room its line is about, which a click on it shows.

class FindingsList {
  // The list `list` with its `summary`; `onChoose(finding)` gets the finding clicked.
  constructor(list, summary, onChoose) {
    this.list = list;
    this.summary = summary;
    this.shown = [];
    list.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (!item) return;
      for (const chosen of list.querySelectorAll('li.chosen')) chosen.classList.remove('chosen');
      item.classList.add('chosen');
      onChoose(this.shown[Number(item.dataset.index)]);
    });
  }

  // Shows `findings`, as checkZoneBytes() gives them, and the report's closing `summary`.
  show(findings, summary) {
    this.shown = findings;
    this.summary.textContent = summary;
    this.list.replaceChildren(...findings.map((finding, index) => {
      const item = document.createElement('li');
      item.className = finding.kind;
      item.dataset.index = String(index);
      item.dataset.line = String(finding.line);
      if (finding.room >= 0) item.dataset.room = String(finding.room);
      for (const [part, text] of [['line', String(finding.line)], ['kind', finding.kind],
        ['text', finding.text]]) {
        const span = document.createElement('span');
        span.className = part;
        span.textContent = text;
        item.append(span);
      }
      item.title = 'Line ' + finding.line + (finding.room >= 0
        ? ' is about room ' + finding.room + ': a click shows it on the map' : ' is about no room');
      return item;
    }));
  }
}
