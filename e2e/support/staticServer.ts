import { readFile } from 'node:fs/promises';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize } from 'node:path';

// Serves the client's static build on 127.0.0.1 the way the host answers its web view: the file,
// else the file with ".html", else the folder's index.html, else the shell page.

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export interface RunningServer {
  url: string;
  close: () => Promise<void>;
}

async function firstFile(root: string, key: string): Promise<{ body: Buffer; file: string }> {
  for (const candidate of [key, `${key}.html`, `${key}/index.html`, 'index.html']) {
    const file = normalize(join(root, candidate));
    if (!file.startsWith(root)) continue;
    try {
      return { body: await readFile(file), file };
    } catch {
      // Try the next way of naming it.
    }
  }
  throw new Error(`no shell page in ${root}`);
}

export async function serveStatic(root: string): Promise<RunningServer> {
  const server: Server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname).replace(/\/$/, '');
    try {
      const { body, file } = await firstFile(root, path.replace(/^\//, '') || 'index.html');
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
