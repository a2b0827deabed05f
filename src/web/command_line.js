// The command line under the console. Editing is the browser's; the history (up and down),
// Enter, Esc and Ctrl+D are its own.

class CommandLine {
  // The line `input` in `form`. `onLine(line)` gets each line entered; `onEndOfInput(begun)`
  // gets Ctrl+D, with the line begun, which is then cleared ("" on an empty line).
  constructor(form, input, { onLine, onEndOfInput }) {
    this.input = input;
    this.history = [];
    this.at = 0;       // where in the history the line shown is: history.length for none
    this.draft = '';   // the line being typed when the history was entered
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const line = input.value;
      input.value = '';
      onLine(line);
    });
    input.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowUp') {
        event.preventDefault();
        this.show(this.at - 1);
      } else if (event.key === 'ArrowDown') {
        event.preventDefault();
        this.show(this.at + 1);
      } else if (event.key === 'Escape') {
        event.preventDefault();  // Esc clears the line, as the console's own line editing does
        input.value = '';
        this.at = this.history.length;
        this.draft = '';
      } else if ((event.key === 'd' || event.key === 'D') && event.ctrlKey && !event.altKey) {
        event.preventDefault();  // in the browser: a bookmark
        const begun = input.value;
        input.value = '';
        onEndOfInput(begun);
      }
    });
  }

  // Keeps `line` in the history, as a shell does: not an empty one, nor the last one again.
  remember(line) {
    const history = this.history;
    if (line !== '' && history[history.length - 1] !== line) history.push(line);
    this.at = history.length;
    this.draft = '';
  }

  show(at) {
    if (at < 0 || at > this.history.length) return;
    if (this.at === this.history.length) this.draft = this.input.value;
    this.at = at;
    this.input.value = at === this.history.length ? this.draft : this.history[at];
    this.input.setSelectionRange(this.input.value.length, this.input.value.length);
  }

  focus() {
    this.input.focus();
  }
}
