// Inlines the style, the page's script, the compiled program's glue and its bytes into the
// page's template, so that the page is one file that loads nothing else:
//   node compose.js TEMPLATE STYLE SCRIPT PROGRAM WASM OUTPUT
// The bytes go in as hexadecimal digits: compressed for the wire, they cost a sixth less
// than base64 (whose characters cut across the bytes), and the browser turns them back
// into bytes with its own loop.
'use strict';
const fs = require('node:fs');
const [template, style, script, program, wasm, output] = process.argv.slice(2);
const read = (f) => fs.readFileSync(f, 'utf8');

const text = fs.readFileSync(wasm).toString('hex');
const parts = { STYLE: read(style), SCRIPT: read(script), PROGRAM: read(program), WASM: text };
// A "</script" inside a script would end it early.
for (const part of ['SCRIPT', 'PROGRAM'])
  if (parts[part].includes('</script')) throw new Error(`${part} holds "</script"`);
let page = read(template);
for (const [name, value] of Object.entries(parts)) {
  const marker = `/*${name}*/`;
  if (!page.includes(marker)) throw new Error(`the template lacks ${marker}`);
  page = page.replace(marker, () => value);
}
fs.writeFileSync(output, page);
