import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import type { Plugin } from 'vite';
import { pageNames } from '../foundation/navigation/routeTree';

// Writes one copy of the shell page per route file, named after the route ("join/[token].html"),
// once for each way of writing a grouped route, so the host can answer any route's address with a
// page that starts the whole client.

function routeFiles(appDir: string): string[] {
  const files: string[] = [];
  const walk = (dir: string) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (entry.name.endsWith('.tsx') && !entry.name.startsWith('_layout')) {
        files.push(
          relative(appDir, path)
            .replace(/\\/g, '/')
            .replace(/\.tsx$/, ''),
        );
      }
    }
  };
  walk(appDir);
  return files;
}

export function routePages(appDir: string): Plugin {
  return {
    name: 'kestrine-route-pages',
    apply: 'build',
    enforce: 'post',
    generateBundle: {
      order: 'post',
      handler(_options, bundle) {
        const shell = bundle['index.html'];
        if (!shell || shell.type !== 'asset') this.error('the shell page index.html is missing');
        const names = new Set(routeFiles(appDir).flatMap(pageNames));
        names.delete('index');
        for (const name of [...names].sort()) {
          this.emitFile({ type: 'asset', fileName: `${name}.html`, source: shell.source });
        }
      },
    },
  };
}
