// Makes quorbuilder.html: page.html with its style, its scripts, both programs' JavaScript
// and their WebAssembly (gzipped, in base64) put in, so that the one file opens offline.
// zonecheck's JavaScript runs in a worker made from text, so it is gzipped too, and so is the
// editor, CodeMirror, bundled here by esbuild from src/web/node_modules (npm ci in src/web).
//   node build_page.mjs OUT.html QUORBUILDER.js ZONECHECK.js
// Each program's .wasm lies beside its .js, as emcc writes them.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const [out, emulatorJs, zonecheckJs] = process.argv.slice(2);
if (!zonecheckJs) {
  console.error('usage: node build_page.mjs OUT.html QUORBUILDER.js ZONECHECK.js');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const source = (name) => fs.readFileSync(path.join(here, name), 'utf8');

// A script's text as the page holds it: nothing in it may end the <script> element.
function scriptText(text, what) {
  if (/<\/script|<!--/i.test(text)) throw new Error(what + ' holds </script or <!--');
  return text;
}

// The page's own script, in the order in which its parts build on one another.
const PAGE_PARTS = ['page_bytes.js', 'console_pane.js', 'zone_source.js', 'walk.js',
  'command_line.js', 'map_view.js', 'zonecheck_checker.js', 'findings_list.js', 'saved_page.js',
  'zone_text.js', 'language_client.js', 'editor_bytes.js', 'editor_pane.js', 'zone_link.js', 'file_follow.js',
  'area_opening.js', 'page.js', 'page_start.js'];

const base64 = (bytes) => Buffer.from(bytes).toString('base64');
const gzipped = (bytes) => zlib.gzipSync(bytes, { level: 9 });
const wasmOf = (js) => gzipped(fs.readFileSync(js.replace(/\.js$/, '.wasm')));
// The worker's script: zonecheck's JavaScript, then the runner that answers the page.
const workerOf = (js) => gzipped(fs.readFileSync(js, 'utf8') + '\n;\n' + source('zonecheck_runner.js'));

// CodeMirror's parts as one script that sets the global CodeMirror.
const editorBundle = esbuild.buildSync({
  entryPoints: [path.join(here, 'editor_modules.js')], bundle: true, minify: true,
  format: 'iife', globalName: 'CodeMirror', write: false, legalComments: 'none',
}).outputFiles[0].text;

const parts = {
  PAGE_CSS: source('page.css'),
  EXAMPLE_ZONE: base64(fs.readFileSync(path.join(here, '../../examples/zone.txt'))),
  QUORBUILDER_WASM: base64(wasmOf(emulatorJs)),
  ZONECHECK_WASM: base64(wasmOf(zonecheckJs)),
  // Run from a blob, as zonecheck's is in its worker: gzipped it is a quarter of its size.
  QUORBUILDER_JS: base64(gzipped(fs.readFileSync(emulatorJs, 'utf8'))),
  ZONECHECK_WORKER_JS: base64(workerOf(zonecheckJs)),
  EDITOR_JS: base64(gzipped(editorBundle)),
  BYTE_TEXT_JS: scriptText(source('byte_text.js'), 'byte_text.js'),
  // In a scope of their own: none of their names is the page's global.
  PAGE_JS: '(() => {\n\'use strict\';\n' +
    PAGE_PARTS.map((name) => scriptText(source(name), name)).join('\n') + '})();\n',
};
// The hashes by which the page's security policy lets its own scripts run, and no other
// inline script: of each script's text as the browser reads it, its line ends made LF.
const RUN_SCRIPTS = ['QUORBUILDER_JS', 'BYTE_TEXT_JS', 'PAGE_JS'];
parts.SCRIPT_HASHES = RUN_SCRIPTS.map((name) => "'sha256-" + crypto.createHash('sha256')
  .update(parts[name].replace(/\r\n?/g, '\n'), 'utf8').digest('base64') + "'").join(' ');
const page = source('page.html').replace(/@([A-Z_]+)@/g, (whole, name) => {
  if (!(name in parts)) throw new Error('page.html names no part ' + whole);
  return parts[name];
});
fs.writeFileSync(out, page);
console.log(`${out}: ${Buffer.byteLength(page)} bytes`);
