import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

// The client built into a temporary folder against a given service address, so a test can run it
// against an emulator of its own.

const CLIENT = fileURLToPath(new URL('../../client/', import.meta.url));

export async function buildClientFor(apiBaseUrl: string): Promise<{ dir: string; remove: () => Promise<void> }> {
  const dir = await mkdtemp(join(tmpdir(), 'kestrine-client-'));
  await promisify(execFile)('npx', ['vite', 'build', '--outDir', dir, '--emptyOutDir', '--logLevel', 'error'], {
    cwd: CLIENT,
    // The test runner sets NODE_ENV to "test"; the app under test is the production build.
    env: {
      ...process.env,
      NODE_ENV: 'production',
      API_BASE_URL: apiBaseUrl,
      VITE_CONFIG_NATIVE_IGNORE_WARNING: 'true',
    },
  });
  return { dir: `${dir}/`, remove: () => rm(dir, { recursive: true, force: true }) };
}
