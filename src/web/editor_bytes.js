// How the editor shows a zone's bytes that are no plain text (a CR before an LF hidden, any
// other CR and the control characters shown), and a field of decorations that follow edits.

// Control characters shown as such: every one but TAB, LF and CR, which the page shows itself.
const SHOWN_CONTROLS = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f-\u009f\u00ad\u200b\u2028\u2029\ufeff]/g;

// The extensions that show the bytes as they are: a CR before an LF hidden (the line ends
// CR LF), any other CR shown as ␍, and the other control characters (NUL) as CodeMirror shows
// them.
function byteExtensions(CM) {
  class LoneCr extends CM.WidgetType {
    toDOM() {
      const span = document.createElement('span');
      span.className = 'cm-lone-cr';
      span.textContent = '␍';
      span.title = 'A carriage return not followed by a line feed';
      return span;
    }
    eq() { return true; }
  }
  const hidden = CM.Decoration.replace({});
  const shown = CM.Decoration.replace({ widget: new LoneCr() });
  const crs = (view) => {
    const builder = new CM.RangeSetBuilder();
    const doc = view.state.doc;
    let done = -1;
    for (const { from, to } of view.visibleRanges) {
      for (let pos = Math.max(from, done + 1); pos <= to;) {
        const line = doc.lineAt(pos);
        for (let i = line.text.indexOf('\r'); i >= 0; i = line.text.indexOf('\r', i + 1)) {
          const endsLine = i === line.text.length - 1 && line.number < doc.lines;
          builder.add(line.from + i, line.from + i + 1, endsLine ? hidden : shown);
        }
        done = line.to;
        pos = line.to + 1;
      }
    }
    return builder.finish();
  };
  const crPlugin = CM.ViewPlugin.fromClass(class {
    constructor(view) { this.decorations = crs(view); }
    update(update) {
      if (update.docChanged || update.viewportChanged) this.decorations = crs(update.view);
    }
  }, {
    decorations: (plugin) => plugin.decorations,
    provide: (plugin) => CM.EditorView.atomicRanges.of((view) => {
      const got = view.plugin(plugin);
      return got ? got.decorations : CM.Decoration.none;
    }),
  });
  return [crPlugin, CM.highlightSpecialChars({ specialChars: SHOWN_CONTROLS })];
}

// A field of decorations that follow the edits, set whole by its effect.
function decorationField(CM) {
  const set = CM.StateEffect.define();
  const field = CM.StateField.define({
    create: () => CM.Decoration.none,
    update(value, transaction) {
      let next = value.map(transaction.changes);
      for (const effect of transaction.effects) if (effect.is(set)) next = effect.value;
      return next;
    },
    provide: (f) => CM.EditorView.decorations.from(f),
  });
  return { set, field };
}
