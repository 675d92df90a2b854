// The emulator's command line: ./dev emulator [--port P] [--data DIR] [--test-control]
// [--allow-origin-scheme SCHEME] [--stop-with-pid PID]. It listens on loopback only and says where
// once it does.
import path from 'node:path';
import { parseArgs } from 'node:util';
import { ALLOWED_ORIGINS } from './core/cors.ts';
import { DATABASE_FILE } from './core/storage.ts';
import { buildEmulator } from './server.ts';

export const DEFAULT_PORT = 8787;
const HOST = '127.0.0.1';

const USAGE = `Usage: emulator [--port P] [--data DIR] [--test-control] [--allow-origin-scheme SCHEME]
  --port P                  port on 127.0.0.1 (default ${DEFAULT_PORT}; 0 picks a free one)
  --data DIR                keep the data in DIR/${DATABASE_FILE} (default: in memory only)
  --test-control            serve the test-control surface under /__test/ (tests only)
  --allow-origin-scheme S   also allow pages whose origin has scheme S (such as "my-app")
  --stop-with-pid PID       stop when process PID ends (./dev run passes its own)`;

function fatal(message: string): never {
  console.error(`emulator: ${message}\n${USAGE}`);
  process.exit(2);
}

function readOptions() {
  let parsed;
  try {
    parsed = parseArgs({
      options: {
        port: { type: 'string' },
        data: { type: 'string' },
        'test-control': { type: 'boolean' },
        'allow-origin-scheme': { type: 'string', multiple: true },
        'stop-with-pid': { type: 'string' },
        help: { type: 'boolean' },
      },
      strict: true,
    }).values;
  } catch (error) {
    fatal((error as Error).message);
  }
  if (parsed.help) {
    console.log(USAGE);
    process.exit(0);
  }
  const port = parsed.port === undefined ? DEFAULT_PORT : Number(parsed.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) fatal(`bad port "${parsed.port}"`);
  const stopWithPid =
    parsed['stop-with-pid'] === undefined ? null : Number(parsed['stop-with-pid']);
  if (stopWithPid !== null && !(Number.isInteger(stopWithPid) && stopWithPid > 0)) {
    fatal(`bad process id "${parsed['stop-with-pid']}"`);
  }
  const extraSchemes = (parsed['allow-origin-scheme'] ?? []).map((s) => ({
    scheme: s.endsWith(':') ? s : `${s}:`,
  }));
  return {
    port,
    stopWithPid,
    dataDir: parsed.data === undefined ? undefined : path.resolve(parsed.data),
    testControl: parsed['test-control'] ?? false,
    originRules: [...ALLOWED_ORIGINS, ...extraSchemes],
  };
}

async function main() {
  const { port, stopWithPid, ...options } = readOptions();
  const { app } = buildEmulator(options);
  try {
    await app.listen({ host: HOST, port });
  } catch (error) {
    console.error(`emulator: cannot listen on ${HOST}:${port}: ${(error as Error).message}`);
    process.exit(1);
  }
  const address = app.server.address();
  const actualPort = typeof address === 'object' && address ? address.port : port;
  const where = options.dataDir ? `data in ${options.dataDir}` : 'data in memory';
  const control = options.testControl ? ', test control on' : '';
  console.log(`Kestrine emulator listening on http://${HOST}:${actualPort} (${where}${control})`);

  let closing = false;
  const stop = () => {
    if (closing) return;
    closing = true;
    app.close().then(
      () => process.exit(0),
      () => process.exit(1),
    );
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  if (stopWithPid !== null) {
    setInterval(() => {
      if (!isAlive(stopWithPid)) stop();
    }, 1000).unref();
  }
}

function isAlive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return (error as NodeJS.ErrnoException).code === 'EPERM';
  }
}

void main();
