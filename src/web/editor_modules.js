// The parts of CodeMirror 6 that the page's editor uses, bundled by esbuild into one script
// that sets the global CodeMirror (build_page.mjs).
export { ChangeSet, EditorState, RangeSetBuilder, StateEffect, StateField } from '@codemirror/state';
export {
  Decoration, EditorView, ViewPlugin, WidgetType, drawSelection, highlightActiveLine,
  highlightSpecialChars, hoverTooltip, keymap, lineNumbers,
} from '@codemirror/view';
export { lintGutter, setDiagnostics } from '@codemirror/lint';
export { autocompletion } from '@codemirror/autocomplete';
export { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
