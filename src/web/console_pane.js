// The console pane: what the program writes, decoded as byte_text.js shows bytes, what was
// typed, and the page's own notes, each in spans of a class of their own; and the rooms of
// the prompts that go by.

// The emulator's prompt, "o 120[12:0]>": the room the walk is in.
const PROMPT = /^o -?\d+\[-?\d+:(\d+)\]>$/;
const PROMPT_LONGEST = 64;  // no prompt is longer; a longer line is no prompt
const STICK_TO_BOTTOM = 24;  // pixels from the bottom within which the view follows the output
// The most text a span is given to hold, so that adding to a long walk's console costs no
// more than adding to a short one's: the browser lays a changed text out again whole.
const SPAN_TEXT_MOST = 2048;

class ConsolePane {
  // A console in `element`; `onPrompt(room)` is told the room of each prompt printed.
  constructor(element, onPrompt) {
    this.element = element;
    this.onPrompt = onPrompt;
    // Whether the view follows the output: it does while the builder has not scrolled up.
    // Known from scrolling, so that adding text need not wait for the console to be laid out.
    this.following = true;
    this.scrollPending = false;
    element.addEventListener('scroll', () => {
      if (this.scrollPending) return;  // the scroll to come will bring it to the bottom
      this.following = element.scrollHeight - element.scrollTop - element.clientHeight < STICK_TO_BOTTOM;
    });
    this.clear();
  }

  clear() {
    this.element.textContent = '';
    this.following = true;
    this.decoders = { 1: new ByteTextDecoder(), 2: new ByteTextDecoder() };
    this.line = '';  // the output line begun and not ended; null when too long for a prompt
  }

  // Adds `text` in a span of the class `kind`: out and err for the program's standard output
  // and error, typed for what was typed, note for the page's own words.
  append(text, kind) {
    if (text === '') return;
    const view = this.element;
    const last = view.lastChild;
    if (last && last.className === kind && kind !== 'note' &&
        last.firstChild.length + text.length <= SPAN_TEXT_MOST) {
      last.firstChild.appendData(text);
    } else {
      const span = document.createElement('span');
      span.className = kind;
      span.textContent = text;
      view.append(span);
    }
    if (this.following && !this.scrollPending) {
      // Once for all that is written before the next frame is drawn.
      this.scrollPending = true;
      requestAnimationFrame(() => {
        this.scrollPending = false;
        if (this.following) view.scrollTop = view.scrollHeight;
      });
    }
  }

  // The program wrote `bytes` to `fd`, 1 or 2.
  write(fd, bytes) {
    const stream = fd === 2 ? 2 : 1;
    const text = this.decoders[stream].decode(bytes);
    this.append(text, stream === 2 ? 'err' : 'out');
    if (stream === 1) this.watchForPrompt(text);
  }

  // The program has ended: what a cut UTF-8 sequence held back is shown as it stands.
  end() {
    this.append(this.decoders[1].end(), 'out');
    this.append(this.decoders[2].end(), 'err');
  }

  watchForPrompt(text) {
    let start = 0;
    for (let lf = text.indexOf('\n'); lf >= 0; lf = text.indexOf('\n', start)) {
      const line = this.line === null ? null : this.line + text.slice(start, lf);
      const prompt = line !== null && PROMPT.exec(line);
      if (prompt) this.onPrompt(Number(prompt[1]));
      this.line = '';
      start = lf + 1;
    }
    if (this.line !== null) this.line += text.slice(start);
    if (this.line !== null && this.line.length > PROMPT_LONGEST) this.line = null;
  }

  // A typed line, shown as a terminal echoes it.
  echo(text) {
    this.append(text + '\n', 'typed');
  }

  note(text) {
    this.append(text, 'note');
  }
}
