// The TextMate grammar, through vscode-textmate and its Oniguruma (what VS Code colours with):
// each part of a zone line gets its own scope, and an exit's number is apart from text.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async () => textmate.parseRawGrammar(
      fs.readFileSync(path.join(__dirname, '..', 'syntaxes', 'quorbuilder-zone.tmLanguage.json'), 'utf8'),
      'quorbuilder-zone.tmLanguage.json'),
  });
  return registry.loadGrammar('source.quorbuilder-zone');
}

// The line's pieces, each with the last part of its innermost scope before ".quorbuilder-zone".
function pieces(grammar, line) {
  const { tokens } = grammar.tokenizeLine(line, textmate.INITIAL);
  return tokens.map((t) => [line.slice(t.startIndex, t.endIndex),
    t.scopes.length > 1 ? t.scopes[t.scopes.length - 1].replace(/\.quorbuilder-zone$/, '') : '']);
}

test('each part of a zone line has a scope of its own', async () => {
  const grammar = await loadGrammar();
  const tab = 'punctuation.separator.key-value.tab';
  const room = 'entity.name.tag.room';
  const cases = [
    ['0North\t1', [['0', room], ['North', 'keyword.control.exit'], ['\t', tab], ['1', 'constant.numeric.integer.exit-target']]],
    ['12Down\t-1', [['12', room], ['Down', 'keyword.control.exit'], ['\t', tab], ['-1', 'constant.numeric.integer.exit-target']]],
    ['3East\t250 and words', [['3', room], ['East', 'keyword.control.exit'], ['\t', tab], ['250', 'constant.numeric.integer.exit-target'], [' and words', '']]],
    ['0Name\tHarbour Quay', [['0', room], ['Name', 'keyword.other.key'], ['\t', tab], ['Harbour Quay', 'entity.name.type.room-name']]],
    ['0Description\tWet planks 12 creak.', [['0', room], ['Description', 'keyword.other.key'], ['\t', tab], ['Wet planks 12 creak.', 'string.unquoted']]],
    ['0EastDoorExists\tTrue', [['0', room], ['EastDoorExists', 'keyword.other.key.door'], ['\t', tab], ['True', 'constant.language.boolean']]],
    ['0EastDoorExists\ttrue', [['0', room], ['EastDoorExists', 'keyword.other.key.door'], ['\t', tab], ['true', '']]],
    ['0EastDoorName\tboathouse doors', [['0', room], ['EastDoorName', 'keyword.other.key.door'], ['\t', tab], ['boathouse doors', 'string.unquoted.door-name']]],
    ['0EastKey\t1201', [['0', room], ['EastKey', 'keyword.other.key.door'], ['\t', tab], ['1201', 'constant.numeric.integer.door-key']]],
    ['ZoneNumber\t12', [['ZoneNumber', 'keyword.other.key.zone-number'], ['\t', tab], ['12', 'constant.numeric.integer']]],
    ['1Descripton\tMisspelt', [['1', room], ['Descripton', ''], ['\t', tab], ['Misspelt', '']]],
    ['0North 1', [['0', room], ['North 1', '']]],
    ['# a comment line', [['# a comment line', '']]],
  ];
  for (const [line, expected] of cases)
    assert.deepStrictEqual(pieces(grammar, line), expected, `line: ${JSON.stringify(line)}`);
});
