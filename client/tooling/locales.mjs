// Keeps the 24 translation tables in step with the English one.
//   node tooling/locales.mjs missing <code>          English texts of the keys <code> lacks, as flat JSON
//   node tooling/locales.mjs merge <code> <file>     add flat translations from <file> to <code>.json
//   node tooling/locales.mjs prune                   drop keys English no longer has, order like English
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const dir = fileURLToPath(new URL('../locales/', import.meta.url));
// The list of locales lives in the client; read it from there rather than keep a second copy.
const localesSource = readFileSync(
  fileURLToPath(new URL('../foundation/i18n/locales.ts', import.meta.url)),
  'utf8',
);
const LOCALES = [...localesSource.match(/LOCALES = \[([^\]]*)\]/)[1].matchAll(/'([^']+)'/g)].map(
  (m) => m[1],
);

const read = (code) =>
  existsSync(`${dir}${code}.json`) ? JSON.parse(readFileSync(`${dir}${code}.json`, 'utf8')) : {};
const write = (code, table) =>
  writeFileSync(`${dir}${code}.json`, `${JSON.stringify(table, null, 2)}\n`);

function flatten(node, prefix = '', out = {}) {
  for (const [key, value] of Object.entries(node)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (value && typeof value === 'object') flatten(value, path, out);
    else out[path] = value;
  }
  return out;
}

/** The English tree's shape, filled from a flat map; keys without a text are left out. */
function shapeLike(english, flat, prefix = '') {
  const out = {};
  for (const [key, value] of Object.entries(english)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (value && typeof value === 'object') {
      const child = shapeLike(value, flat, path);
      if (Object.keys(child).length) out[key] = child;
    } else if (typeof flat[path] === 'string') out[key] = flat[path];
  }
  return out;
}

const [command, code, file] = process.argv.slice(2);
const english = read('en');
const englishFlat = flatten(english);

if (command === 'missing') {
  const own = flatten(read(code));
  const missing = Object.fromEntries(
    Object.entries(englishFlat).filter(([key]) => typeof own[key] !== 'string'),
  );
  console.log(JSON.stringify(missing, null, 2));
} else if (command === 'merge') {
  const added = JSON.parse(readFileSync(file, 'utf8'));
  write(code, shapeLike(english, { ...flatten(read(code)), ...added }));
} else if (command === 'prune') {
  for (const locale of LOCALES.filter((l) => l !== 'en'))
    write(locale, shapeLike(english, flatten(read(locale))));
} else {
  console.error('usage: locales.mjs missing <code> | merge <code> <file> | prune');
  process.exit(2);
}
