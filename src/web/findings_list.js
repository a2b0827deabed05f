// The list of zonecheck's findings under the map: line number (or an area file's place), kind
// and text of each, and the room its line is about, which a click on it shows. The list is one
// stop of the Tab key: up and down (Home, End) go through it, Enter or Space chooses the finding.

const WARNING_NAME = /\[-W[a-z0-9-]+\]$/;
const FINDING_KEYS = new Set(['ArrowUp', 'ArrowDown', 'Home', 'End', 'Enter', ' ']);

class FindingsList {
  // The list `list` with its `summary`; `onChoose(finding)` gets the finding chosen.
  constructor(list, summary, onChoose) {
    this.list = list;
    this.summary = summary;
    this.onChoose = onChoose;
    this.shown = [];
    list.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (item) this.choose(item);
    });
    list.addEventListener('keydown', (event) => {
      if (!this.ownsKey(event)) return;
      event.preventDefault();
      const items = [...list.children];
      const at = items.indexOf(event.target);
      const to = { ArrowUp: at - 1, ArrowDown: at + 1, Home: 0, End: items.length - 1 }[event.key];
      if (to === undefined) this.choose(event.target);
      else if (items[to]) this.focusItem(items[to]);
    });
  }

  // True when `event` is a key that the finding the focus is on takes.
  ownsKey(event) {
    const target = event.target;
    return target instanceof HTMLLIElement && target.parentElement === this.list &&
      FINDING_KEYS.has(event.key) && !event.ctrlKey && !event.metaKey && !event.altKey;
  }

  // Makes `item` the list's one stop of the Tab key, and focuses it.
  focusItem(item) {
    for (const other of this.list.querySelectorAll('li[tabindex="0"]')) other.tabIndex = -1;
    item.tabIndex = 0;
    item.focus();
  }

  choose(item) {
    for (const chosen of this.list.querySelectorAll('li.chosen')) chosen.classList.remove('chosen');
    item.classList.add('chosen');
    this.focusItem(item);
    this.onChoose(this.shown[Number(item.dataset.index)]);
  }

  // Shows `findings`, as checkZoneBytes() gives them, and the report's closing `summary`.
  show(findings, summary) {
    this.shown = findings;
    this.summary.textContent = summary;
    this.list.replaceChildren(...findings.map((finding, index) => {
      const item = document.createElement('li');
      item.className = finding.kind;
      item.tabIndex = index === 0 ? 0 : -1;
      item.dataset.index = String(index);
      item.dataset.line = String(finding.line);
      if (finding.room >= 0) item.dataset.room = String(finding.room);
      // An area's import names its own file and line: the editor's line is the zone's.
      for (const [part, text] of [['line', finding.place || String(finding.line)], ['kind', finding.kind],
        ['text', finding.text]]) {
        const span = document.createElement('span');
        span.className = part;
        // The warning's name, "[-Wone-way-exit]", is never broken at its hyphens.
        const name = part === 'text' ? WARNING_NAME.exec(text) : null;
        if (name) {
          const whole = document.createElement('span');
          whole.className = 'name';
          whole.textContent = name[0];
          span.append(text.slice(0, name.index), whole);
        } else {
          span.textContent = text;
        }
        item.append(span);
      }
      item.title = (finding.place ? finding.place + ', the zone\'s line ' : 'Line ') + finding.line + (finding.room >= 0
        ? ' is about room ' + finding.room + ': a click shows it on the map' : ' is about no room');
      return item;
    }));
  }
}
