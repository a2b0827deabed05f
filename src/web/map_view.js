// The map pane: zonecheck's SVG map in a shadow root of its own, so that its style stays its
// own; the room the walk is in and the room a finding points at, each marked with a frame the
// page draws round the room; zoom; clicks on rooms; and the links of stubs, whose target a hover
// outlines and a click goes to. It relies on nothing of the map but each room's group and its
// data-room and data-level, and the stubs' links to #room-N (src/map/map_hooks.h).

const MAP_STYLE = `
  :host { display: block; }
  svg { display: block; }
  [data-room] { cursor: pointer; }
  .mark { pointer-events: none; fill: none; vector-effect: non-scaling-stroke; }
  .mark.here { fill: rgba(255, 196, 0, 0.28); stroke: #c62828; stroke-width: 3.5; }
  .mark.pointed { stroke: #1565c0; stroke-width: 3.5; stroke-dasharray: 7 4; }
  .mark.target { stroke: #e66101; stroke-width: 3.5; }
  a[href^="#room-"] { cursor: pointer; }
  .placeholder { padding: 2em; color: #6b6254; font: 14px system-ui, sans-serif; }`;
const SVG_NS = 'http://www.w3.org/2000/svg';
const MARK_MARGIN = 4;    // between a room's box and its frame
const VIEW_MARGIN = 24;   // pixels inside the pane's edge that a marked room is kept clear of
const FIRST_ZOOM_LEAST = 0.5;  // a large map is first made smaller to fit, down to this
const ZOOM_RANGE = [0.1, 8];
const ROOM_LINK = 'a[href^="#room-"]';  // a stub's link to the room it leads to
const UNSCROLLED = new Set(['target']);  // marks drawn where the map stands, without scrolling

// The room that a stub's link leads to.
function roomOfLink(link) {
  return Number(link.getAttribute('href').slice('#room-'.length));
}

function levelName(level) {
  if (level > 0) return 'level ' + level + ' (up)';
  if (level < 0) return 'level ' + level + ' (down)';
  return 'level 0';
}

class MapView {
  // The map in `host`, a scrolling element. `onRoomClick(n, event)` gets each click on room n.
  constructor(host, onRoomClick) {
    this.host = host;
    this.root = host.attachShadow({ mode: 'open' });
    this.svg = null;
    this.size = null;   // the picture's own width and height
    this.zoom = 1;
    this.zoomChosen = false;
    this.here = null;   // the room the walk is in
    this.framesDue = new Set();  // the kinds of mark whose frame is to be drawn anew
    this.frameRequested = false;
    this.root.addEventListener('click', (event) => {
      // A stub's link goes to its room on the map, and leaves the page's address alone.
      const link = event.target.closest && event.target.closest(ROOM_LINK);
      if (link) {
        event.preventDefault();
        this.point(roomOfLink(link));
        return;
      }
      const room = event.target.closest && event.target.closest('g[data-room]');
      if (room) onRoomClick(Number(room.dataset.room), event);
    });
    // Over a stub, the room it leads to is outlined wherever it stands.
    this.root.addEventListener('mouseover', (event) => {
      const link = event.target.closest && event.target.closest(ROOM_LINK);
      this.mark('target', link ? roomOfLink(link) : null);
    });
  }

  show(svgText) {
    const svg = new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement;
    if (svg.nodeName !== 'svg') {
      this.placeholder('zonecheck drew no map of this zone.');
      return;
    }
    this.svg = document.importNode(svg, true);
    const view = this.svg.viewBox.baseVal;
    this.size = {
      width: Number(this.svg.getAttribute('width')) || (view && view.width) || 800,
      height: Number(this.svg.getAttribute('height')) || (view && view.height) || 600,
    };
    // Zoomed by its width and height: its drawing scales to them through its viewBox.
    if (!this.svg.getAttribute('viewBox')) {
      this.svg.setAttribute('viewBox', `0 0 ${this.size.width} ${this.size.height}`);
    }
    this.root.replaceChildren(this.style(), this.svg);
    if (this.zoomChosen) this.setZoom(this.zoom);
    else this.setZoom(Math.min(1, Math.max(FIRST_ZOOM_LEAST, this.fitting())));
    this.markHere(this.here);
  }

  placeholder(text) {
    this.svg = null;
    const p = document.createElement('p');
    p.className = 'placeholder';
    p.textContent = text;
    this.root.replaceChildren(this.style(), p);
  }

  style() {
    const style = document.createElement('style');
    style.textContent = MAP_STYLE;
    return style;
  }

  // The group of room `n`, or null when the map has none.
  room(n) {
    return this.svg && n !== null ? this.svg.querySelector(`g[data-room="${n}"]`) : null;
  }

  setZoom(zoom) {
    this.zoom = Math.min(ZOOM_RANGE[1], Math.max(ZOOM_RANGE[0], zoom));
    if (!this.svg) return;
    this.svg.setAttribute('width', String(Math.round(this.size.width * this.zoom)));
    this.svg.setAttribute('height', String(Math.round(this.size.height * this.zoom)));
  }

  // The zoom at which the whole map fits the pane.
  fitting() {
    return Math.min(this.host.clientWidth / this.size.width, this.host.clientHeight / this.size.height);
  }

  // Zooms about the middle of the pane, so that what the builder looks at stays there; the
  // room the walk is in stays in view if it was.
  zoomBy(factor) {
    if (!this.svg) return;
    this.zoomChosen = true;
    const host = this.host;
    const before = this.zoom;
    const room = this.room(this.here);
    const keepRoom = room && this.inView(room);
    const middleX = (host.scrollLeft + host.clientWidth / 2) / before;
    const middleY = (host.scrollTop + host.clientHeight / 2) / before;
    this.setZoom(before * factor);
    host.scrollLeft = middleX * this.zoom - host.clientWidth / 2;
    host.scrollTop = middleY * this.zoom - host.clientHeight / 2;
    if (keepRoom) this.keepInView(room);
  }

  fit() {
    if (!this.svg) return;
    this.zoomChosen = true;
    this.setZoom(this.fitting());
  }

  // True when `element` stands wholly inside the pane.
  inView(element) {
    const box = element.getBoundingClientRect();
    const pane = this.host.getBoundingClientRect();
    return box.left >= pane.left && box.right <= pane.right && box.top >= pane.top &&
      box.bottom <= pane.bottom;
  }

  // Scrolls the map so that `element` stands well inside the pane, if it does not already.
  keepInView(element) {
    const box = element.getBoundingClientRect();
    const pane = this.host.getBoundingClientRect();
    if (box.left < pane.left + VIEW_MARGIN || box.right > pane.right - VIEW_MARGIN) {
      this.host.scrollLeft += (box.left + box.right) / 2 - (pane.left + pane.right) / 2;
    }
    if (box.top < pane.top + VIEW_MARGIN || box.bottom > pane.bottom - VIEW_MARGIN) {
      this.host.scrollTop += (box.top + box.bottom) / 2 - (pane.top + pane.bottom) / 2;
    }
  }

  // Marks room `n` with the class `kind` (here, pointed), and before the next frame with a
  // frame drawn round it, scrolled into view; the room marked so before loses both. Gives
  // back the room's group, or null when the map has no room `n`.
  mark(kind, n) {
    if (!this.svg) return null;
    const before = this.svg.querySelector('[data-room].' + kind);
    if (before) before.classList.remove(kind);
    const room = this.room(n);
    if (room) room.classList.add(kind);
    this.framesDue.delete(kind);  // the one marked last is the one scrolled to
    this.framesDue.add(kind);
    if (!this.frameRequested) {
      this.frameRequested = true;
      requestAnimationFrame(() => this.drawFrames());
    }
    return room;
  }

  // The frames of the marks made since the last frame. Measuring a room lays the whole page
  // out, the walk's long console too: once a frame, not once a prompt.
  drawFrames() {
    this.frameRequested = false;
    const kinds = this.framesDue;
    this.framesDue = new Set();
    if (!this.svg) return;
    for (const kind of kinds) {
      const frame = this.svg.querySelector('.mark.' + kind);
      if (frame) frame.remove();
      const room = this.svg.querySelector('[data-room].' + kind);
      if (!room) continue;
      const box = room.getBBox();
      const mark = document.createElementNS(SVG_NS, 'rect');
      mark.setAttribute('class', 'mark ' + kind);
      mark.setAttribute('x', String(box.x - MARK_MARGIN));
      mark.setAttribute('y', String(box.y - MARK_MARGIN));
      mark.setAttribute('width', String(box.width + 2 * MARK_MARGIN));
      mark.setAttribute('height', String(box.height + 2 * MARK_MARGIN));
      mark.setAttribute('rx', '8');
      this.svg.append(mark);
      if (!UNSCROLLED.has(kind)) this.keepInView(room);
    }
  }

  // The walk is in room `n` (null: in none yet).
  markHere(n) {
    this.here = n;
    this.mark('here', n);
  }

  // Points at room `n` for a finding; false when the map has no room `n`.
  point(n) {
    return this.mark('pointed', n) !== null;
  }

  // Where the walk is, in words: "Room 12, level 1 (up)".
  where() {
    if (this.here === null) return '';
    const room = this.room(this.here);
    if (room) return 'Room ' + this.here + ', ' + levelName(Number(room.dataset.level));
    return 'Room ' + this.here + (this.svg ? ': not on the map' : '');
  }
}
