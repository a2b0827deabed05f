// The editor pane: the zone's text in CodeMirror, kept byte for byte (zone_text.js), and the
// editor as one more client of zonecheck's language server: its findings as squiggles, hover,
// completion, go to a room, rename, quick fixes, the hints after the exits and the colours all
// come from the server; nothing here knows the zone format.

// The most text the editor takes, in characters: more is refused with a message. A zone the
// emulator reads has at most 1000 lines; this leaves room for any honest one.
const MOST_ZONE_TEXT = 2 * 1024 * 1024;
const CHANGE_PAUSE = 50;   // ms without typing before the server hears of the edits
const CURSOR_PAUSE = 80;   // ms before the cursor's line is told to the page
const SEVERITIES = { 1: 'error', 2: 'warning', 3: 'info', 4: 'hint' };

class ZoneEditor {
  // The editor in `host`, with CodeMirror's parts `CM` and the server's `client`. `hooks`:
  // edited() after each change of the text, cursorLine(line) when the cursor has moved to
  // another line (from 1), findings(list) with the server's diagnostics, refused(message).
  constructor(host, CM, client, hooks) {
    Object.assign(this, { host, CM, client, hooks });
    this.uri = null;
    this.version = 0;
    this.marks = decorationField(CM);
    this.hints = decorationField(CM);
    this.colours = decorationField(CM);
    this.singleByte = CM.Decoration.mark({ class: 'cm-single-byte' });
    this.changeTimer = 0;
    this.cursorTimer = 0;
    this.cursorLine = 0;
    this.view = new CM.EditorView({ parent: host, state: this.stateOf('', []) });
  }

  stateOf(text, singleBytes) {
    const CM = this.CM;
    const refuse = CM.EditorState.transactionFilter.of((transaction) => {
      if (!transaction.docChanged || transaction.newDoc.length <= MOST_ZONE_TEXT) return transaction;
      this.hooks.refused('The editor holds at most ' + MOST_ZONE_TEXT.toLocaleString('en') +
        ' characters: that edit would make ' + transaction.newDoc.length.toLocaleString('en') +
        ', so it was not made.');
      return [];
    });
    // The cursor never stands between a line's hidden CR and its LF: what is typed there goes
    // before the CR, so that the line still ends CR LF.
    const beforeCr = CM.EditorState.transactionFilter.of((transaction) => {
      if (!transaction.selection) return transaction;
      const doc = transaction.newDoc;
      const head = transaction.newSelection.main;
      if (!head.empty || head.head === 0) return transaction;
      const line = doc.lineAt(head.head);
      if (head.head !== line.to || !line.text.endsWith('\r') || line.number === doc.lines) return transaction;
      return [transaction, { selection: { anchor: head.head - 1 }, sequential: true }];
    });
    const eol = (state) => (state.doc.lines > 1 && state.doc.line(1).text.endsWith('\r') ? '\r\n' : '\n');
    const keys = CM.keymap.of([
      // A zone's lines are split at TAB: Tab types one (Esc, then Tab, leaves the editor).
      { key: 'Tab', run: (view) => { view.dispatch(view.state.replaceSelection('\t')); return true; } },
      // Enter ends the line as the file's first line ends: CR LF in a CR LF file.
      { key: 'Enter', run: (view) => { view.dispatch(view.state.replaceSelection(eol(view.state)), { scrollIntoView: true }); return true; } },
      { key: 'F12', run: () => { this.goToDefinition(); return true; } },
      { key: 'F2', run: () => { this.rename(); return true; } },
      ...CM.historyKeymap, ...CM.defaultKeymap,
    ]);
    const marks = CM.Decoration.set(singleBytes.map((at) => this.singleByte.range(at, at + 1)));
    return CM.EditorState.create({
      doc: text,
      extensions: [
        CM.EditorState.lineSeparator.of('\n'),
        refuse, beforeCr,
        this.marks.field.init(() => marks),
        this.hints.field, this.colours.field,
        byteExtensions(CM),
        CM.lineNumbers(), CM.history(), CM.drawSelection(), CM.highlightActiveLine(),
        CM.lintGutter(),
        CM.hoverTooltip((view, pos) => this.hover(pos), { hoverTime: 250 }),
        CM.autocompletion({ override: [(context) => this.complete(context)] }),
        CM.EditorView.domEventHandlers({
          mousedown: (event, view) => {
            if (!(event.ctrlKey || event.metaKey)) return false;
            const pos = view.posAtCoords({ x: event.clientX, y: event.clientY });
            if (pos === null) return false;
            view.dispatch({ selection: { anchor: pos } });
            this.goToDefinition();
            return true;
          },
        }),
        CM.EditorView.updateListener.of((update) => this.updated(update)),
        keys,
      ],
    });
  }

  // Opens `bytes` as the document `name`; false (and the editor left as it was) when there is
  // too much of it.
  open(bytes, name) {
    const refuse = (what) => {
      this.hooks.refused(name + ' holds ' + what + '; the editor holds at most ' +
        MOST_ZONE_TEXT.toLocaleString('en') + ' characters, so it was not opened.');
      return false;
    };
    // No character takes more than three bytes of a UTF-16 unit: so many bytes are too many
    // characters, and are not decoded to find out.
    if (bytes.length > 3 * MOST_ZONE_TEXT) return refuse(bytes.length.toLocaleString('en') + ' bytes');
    const { text, singleBytes } = textOfZoneBytes(bytes);
    if (text.length > MOST_ZONE_TEXT) return refuse(text.length.toLocaleString('en') + ' characters');
    if (this.uri) this.client.notify('textDocument/didClose', { textDocument: { uri: this.uri } });
    clearTimeout(this.changeTimer);
    this.uri = 'file:///zone/' + encodeURIComponent(name);
    this.version = 1;
    this.view.setState(this.stateOf(text, singleBytes));
    this.sent = this.view.state.doc;
    this.pending = this.CM.ChangeSet.empty(text.length);
    this.cursorLine = 0;
    this.edited = false;  // nothing typed since the bytes came
    this.client.notify('textDocument/didOpen', {
      textDocument: { uri: this.uri, languageId: 'zone', version: this.version, text },
    }).then(() => this.afterChange());
    return true;
  }

  // The text's bytes: as they came where untouched, and UTF-8 where typed.
  bytes() {
    const singleBytes = [];
    this.view.state.field(this.marks.field).between(0, this.view.state.doc.length, (from) => {
      singleBytes.push(from);
    });
    return zoneBytesOfText(this.view.state.doc.toString(), singleBytes);
  }

  // The bytes of line `number` (from 1), without its line end.
  lineBytes(number) {
    const doc = this.view.state.doc;
    if (number < 1 || number > doc.lines) return new Uint8Array(0);
    const line = doc.line(number);
    const singleBytes = [];
    this.view.state.field(this.marks.field).between(line.from, line.to, (from) => {
      singleBytes.push(from - line.from);
    });
    const text = line.text.endsWith('\r') ? line.text.slice(0, -1) : line.text;
    return zoneBytesOfText(text, singleBytes);
  }

  focus() { this.view.focus(); }

  // ---- positions: the server's are in the text it was last sent; pending edits move them

  positionOf(pos) {
    const line = this.view.state.doc.lineAt(pos);
    return { line: line.number - 1, character: pos - line.from };
  }

  offsetOf(position) {
    const doc = this.sent;
    let pos = doc.length;
    if (position.line < doc.lines) {
      const line = doc.line(position.line + 1);
      pos = Math.min(line.from + position.character, line.to);
    }
    return this.pending.mapPos(pos);
  }

  updated(update) {
    if (update.docChanged) {
      this.edited = true;
      this.pending = this.pending.compose(update.changes);
      clearTimeout(this.changeTimer);
      this.changeTimer = setTimeout(() => this.flush(), CHANGE_PAUSE);
      this.hooks.edited();
    }
    if (update.docChanged || update.selectionSet) {
      clearTimeout(this.cursorTimer);
      this.cursorTimer = setTimeout(() => {
        const line = this.view.state.doc.lineAt(this.view.state.selection.main.head).number;
        if (line !== this.cursorLine || update.docChanged) this.hooks.cursorLine(this.cursorLine = line);
      }, CURSOR_PAUSE);
    }
  }

  // Tells the server the edits not sent yet, as ranges of the text it holds: the last first,
  // so that each range still stands where it stood.
  flush() {
    clearTimeout(this.changeTimer);
    if (!this.uri || this.pending.empty) return Promise.resolve();
    const changes = [];
    const sent = this.sent;
    const at = (pos) => {
      const line = sent.lineAt(pos);
      return { line: line.number - 1, character: pos - line.from };
    };
    this.pending.iterChanges((fromA, toA, fromB, toB, inserted) => {
      changes.push({ range: { start: at(fromA), end: at(toA) }, text: inserted.toString() });
    });
    changes.reverse();
    this.sent = this.view.state.doc;
    this.pending = this.CM.ChangeSet.empty(this.sent.length);
    this.version++;
    return this.client.notify('textDocument/didChange', {
      textDocument: { uri: this.uri, version: this.version }, contentChanges: changes,
    }).then(() => this.afterChange());
  }

  // ---- what the server sends and answers

  // The server's findings, from its publishDiagnostics.
  showDiagnostics(params) {
    if (params.uri !== this.uri || (params.version !== undefined && params.version !== this.version)) return;
    const list = params.diagnostics.map((d) => ({
      from: this.offsetOf(d.range.start),
      to: this.offsetOf(d.range.end),
      severity: SEVERITIES[d.severity] || 'info',
      message: d.message,
      source: d.code ? String(d.code) : undefined,
      server: d,
    }));
    this.shown = list;
    this.view.dispatch(this.CM.setDiagnostics(this.view.state, list));
    this.hooks.findings(params.diagnostics);
  }

  // After the server has the text: the quick fixes of its findings, and the hints.
  async afterChange() {
    const version = this.version;
    const whole = { start: { line: 0, character: 0 }, end: { line: this.sent.lines, character: 0 } };
    const [actions, hints] = await Promise.all([
      this.client.request('textDocument/codeAction', {
        textDocument: { uri: this.uri }, range: whole,
        context: { diagnostics: (this.shown || []).map((d) => d.server) },
      }),
      this.client.request('textDocument/inlayHint', { textDocument: { uri: this.uri }, range: whole }),
    ]);
    if (version !== this.version || !this.pending.empty) return;
    this.showHints(hints || []);
    this.addQuickFixes(actions || []);
    await this.colour();
  }

  // Colours each part of a line by the server's semantic tokens: a class per token type,
  // "cm-token-number" (page.css gives the colours). Asked for after each pause in typing, as
  // the findings are, so that a keystroke never waits for it.
  async colour() {
    const provider = this.client.capabilities.semanticTokensProvider;
    if (!provider || !provider.legend) return;
    const version = this.version;
    const tokens = await this.client.request('textDocument/semanticTokens/full', { textDocument: { uri: this.uri } });
    if (version !== this.version || !this.pending.empty || !tokens) return;
    const types = provider.legend.tokenTypes;
    const data = tokens.data || [];
    const marks = [];
    let line = 0;
    let character = 0;
    for (let i = 0; i + 4 < data.length; i += 5) {
      line += data[i];
      character = data[i] === 0 ? character + data[i + 1] : data[i + 1];
      const from = this.offsetOf({ line, character });
      const to = this.offsetOf({ line, character: character + data[i + 2] });
      const type = types[data[i + 3]];
      if (type !== undefined && to > from) marks.push(this.tokenMark(type).range(from, to));
    }
    this.view.dispatch({ effects: this.colours.set.of(this.CM.Decoration.set(marks, true)) });
  }

  tokenMark(type) {
    this.tokenMarks = this.tokenMarks || new Map();
    if (!this.tokenMarks.has(type)) this.tokenMarks.set(type, this.CM.Decoration.mark({ class: 'cm-token-' + type }));
    return this.tokenMarks.get(type);
  }

  showHints(hints) {
    const CM = this.CM;
    class Hint extends CM.WidgetType {
      constructor(label) { super(); this.label = label; }
      toDOM() {
        const span = document.createElement('span');
        span.className = 'cm-inlay-hint';
        span.textContent = this.label;
        return span;
      }
      eq(other) { return other.label === this.label; }
    }
    const label = (hint) => (typeof hint.label === 'string' ? hint.label : hint.label.map((p) => p.value).join(''));
    const widgets = hints.map((hint) => CM.Decoration.widget({ widget: new Hint(label(hint)), side: 1 })
      .range(this.offsetOf(hint.position)));
    this.view.dispatch({ effects: this.hints.set.of(CM.Decoration.set(widgets, true)) });
  }

  addQuickFixes(actions) {
    if (!this.shown || actions.length === 0) return;
    const same = (a, b) => a.message === b.message && a.range.start.line === b.range.start.line &&
      a.range.start.character === b.range.start.character;
    const list = this.shown.map((diagnostic) => {
      const fixes = actions.filter((action) => (action.diagnostics || []).some((d) => same(d, diagnostic.server)));
      if (fixes.length === 0) return diagnostic;
      return Object.assign({}, diagnostic, {
        actions: fixes.map((fix) => ({ name: fix.title, apply: () => this.applyEdit(fix.edit) })),
      });
    });
    this.shown = list;
    this.view.dispatch(this.CM.setDiagnostics(this.view.state, list));
  }

  // Makes a WorkspaceEdit's changes to this document, as one step of the history.
  applyEdit(edit) {
    const edits = (edit && edit.changes && edit.changes[this.uri]) || [];
    if (edits.length === 0) return;
    this.view.dispatch({
      changes: edits.map((e) => ({ from: this.offsetOf(e.range.start), to: this.offsetOf(e.range.end), insert: e.newText })),
      userEvent: 'input.fix',
    });
    this.flush();
  }

  async hover(pos) {
    await this.flush();
    const result = await this.client.request('textDocument/hover', {
      textDocument: { uri: this.uri }, position: this.positionOf(pos),
    });
    if (!result || !result.contents) return null;
    const text = typeof result.contents === 'string' ? result.contents : result.contents.value;
    return {
      pos: result.range ? this.offsetOf(result.range.start) : pos,
      end: result.range ? this.offsetOf(result.range.end) : pos,
      create: () => {
        const dom = document.createElement('pre');
        dom.className = 'cm-room-view';
        dom.textContent = text;
        return { dom };
      },
    };
  }

  async complete(context) {
    await this.flush();
    const list = await this.client.request('textDocument/completion', {
      textDocument: { uri: this.uri }, position: this.positionOf(context.pos),
    });
    const items = Array.isArray(list) ? list : (list && list.items) || [];
    if (items.length === 0) return null;
    let from = context.pos;
    const options = items.map((item) => {
      const edit = item.textEdit;
      if (edit) from = Math.min(from, this.offsetOf(edit.range.start));
      return { label: item.label, detail: item.detail, apply: edit ? edit.newText : item.insertText || item.label };
    });
    return { from, options };
  }

  // Selects `range` of the text the server holds, and shows it.
  select(range) {
    const anchor = this.offsetOf(range.start);
    this.view.dispatch({ selection: { anchor, head: this.offsetOf(range.end) }, scrollIntoView: true });
    this.view.focus();
  }

  async goToDefinition() {
    await this.flush();
    const found = await this.client.request('textDocument/definition', {
      textDocument: { uri: this.uri }, position: this.positionOf(this.view.state.selection.main.head),
    });
    const location = Array.isArray(found) ? found[0] : found;
    if (location && location.range) this.select(location.range);
  }

  async rename() {
    await this.flush();
    const position = this.positionOf(this.view.state.selection.main.head);
    const textDocument = { uri: this.uri };
    let prepared = null;
    try {
      prepared = await this.client.request('textDocument/prepareRename', { textDocument, position });
    } catch (error) {
      this.hooks.refused(error.message);
      return;
    }
    if (!prepared) return;
    const newName = window.prompt('Renumber the room as', prepared.placeholder || '');
    if (newName === null || newName === '') return;
    try {
      this.applyEdit(await this.client.request('textDocument/rename', { textDocument, position, newName }));
    } catch (error) {
      this.hooks.refused(error.message);
    }
  }

  // Moves the cursor to the line where room `room` begins, by the server's outline.
  async goToRoom(room) {
    await this.flush();
    const symbols = await this.client.request('textDocument/documentSymbol', { textDocument: { uri: this.uri } });
    const symbol = (symbols || []).find((s) => s.name === String(room) || s.name.startsWith(room + ' '));
    if (!symbol) return false;
    const line = this.offsetOf({ line: symbol.range.start.line, character: 0 });
    this.view.dispatch({ selection: { anchor: line }, scrollIntoView: true });
    return true;
  }

  // Puts the cursor on line `number` (from 1), and shows it; the focus stays where it is.
  goToLine(number) {
    const doc = this.view.state.doc;
    const line = doc.line(Math.max(1, Math.min(number, doc.lines)));
    this.view.dispatch({ selection: { anchor: line.from }, scrollIntoView: true });
  }
}
