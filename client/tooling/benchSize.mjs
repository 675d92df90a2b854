// Prints the JavaScript the first screen (the signed-in home) loads, raw and after Brotli, and the
// size of the whole static build, against the budgets.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const FIRST_SCREEN_BUDGET = 300 * 1024;
const WHOLE_BUDGET = 2.5 * 1024 * 1024;
const FIRST_SCREEN_ROUTES = [
  'app/(tabs)/_layout.tsx',
  'app/(tabs)/(connect)/_layout.tsx',
  'app/(tabs)/(connect)/index.tsx',
];

const out = mkdtempSync(join(tmpdir(), 'ks-bench-'));
try {
  execFileSync(
    'npx',
    ['vite', 'build', '--outDir', out, '--emptyOutDir', '--manifest', '--logLevel', 'warn'],
    {
      stdio: 'inherit',
    },
  );
  const manifest = JSON.parse(readFileSync(join(out, '.vite/manifest.json'), 'utf8'));
  const files = new Set();
  const visit = (key) => {
    const chunk = manifest[key];
    if (!chunk || files.has(chunk.file)) return;
    files.add(chunk.file);
    for (const imported of chunk.imports ?? []) visit(imported);
  };
  visit('index.html');
  FIRST_SCREEN_ROUTES.forEach(visit);

  const brotli = (bytes) =>
    brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  let raw = 0;
  let compressed = 0;
  for (const file of files) {
    const bytes = readFileSync(join(out, file));
    raw += bytes.length;
    compressed += brotli(bytes);
  }

  let wholeRaw = 0;
  let wholeCompressed = 0;
  let count = 0;
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) {
        if (entry.name !== '.vite') walk(path);
      } else {
        count += 1;
        wholeRaw += statSync(path).size;
        wholeCompressed += brotli(readFileSync(path));
      }
    }
  };
  walk(out);

  const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
  const verdict = (value, budget) => (value <= budget ? 'within budget' : 'OVER BUDGET');
  console.log(
    `client first screen JS: ${files.size} files, ${kb(raw)} raw, ${kb(compressed)} Brotli (budget ${kb(FIRST_SCREEN_BUDGET)}: ${verdict(compressed, FIRST_SCREEN_BUDGET)})`,
  );
  console.log(
    `client dist: ${count} files, ${kb(wholeRaw)} raw, ${kb(wholeCompressed)} Brotli (budget ${kb(WHOLE_BUDGET)}: ${verdict(wholeCompressed, WHOLE_BUDGET)})`,
  );
} finally {
  rmSync(out, { recursive: true, force: true });
}
