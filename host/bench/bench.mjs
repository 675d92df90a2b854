// ./dev bench for the host: time from process start to the first page-load notification and
// idle memory (PSS of the process and its engine processes), beside a bare Qt WebEngine window
// showing the same shell page from a private scheme; plus the executable's size.
//
//   node bench.mjs <kestrine> <bare window> <client dist>   (under a display; ./dev bench sees to it)
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [kestrine, bare, dist] = process.argv.slice(2);
const RUNS = Number(process.env.HOST_BENCH_RUNS ?? 5);
const IDLE_MS = 4000;
const MARKER = 'first page load finished';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function children(pid) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) found.push(Number(entry));
    } catch {
      // the process ended while we looked
    }
  }
  return found;
}

function treePssKb(pid) {
  let total = 0;
  for (const member of [pid, ...allBelow(pid)]) {
    try {
      const match = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${member}/smaps_rollup`, 'utf8'));
      if (match) total += Number(match[1]);
    } catch {
      // gone
    }
  }
  return total;
}

function allBelow(pid) {
  return children(pid).flatMap((child) => [child, ...allBelow(child)]);
}

async function measure(command, args) {
  const dir = mkdtempSync(join(tmpdir(), 'kestrine-bench-'));
  const env = { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, KESTRINE_DEBUG: '1', NO_AT_BRIDGE: '1' };
  if (process.getuid() === 0) env.QTWEBENGINE_DISABLE_SANDBOX = '1';
  const started = performance.now();
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  const loadedMs = await new Promise((done, fail) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      if (text.includes(MARKER)) done(performance.now() - started);
    });
    child.on('exit', (code) => fail(new Error(`${command} exited with ${code}: ${text}`)));
    setTimeout(() => fail(new Error(`${command} did not load its page in 60 s`)), 60_000);
  });
  await sleep(IDLE_MS);
  const pssKb = treePssKb(child.pid);
  child.kill('SIGTERM');
  await new Promise((done) => (child.exitCode !== null ? done() : child.on('exit', done)));
  rmSync(dir, { recursive: true, force: true });
  return { loadedMs, pssKb };
}

const host = [];
const yardstick = [];
for (let run = 0; run < RUNS; run++) {
  yardstick.push(await measure(bare, [dist]));
  host.push(await measure(kestrine, []));
}
const hostMs = median(host.map((r) => r.loadedMs));
const bareMs = median(yardstick.map((r) => r.loadedMs));
const hostMb = median(host.map((r) => r.pssKb)) / 1024;
const bareMb = median(yardstick.map((r) => r.pssKb)) / 1024;
const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2);

console.log(`host bench (median of ${RUNS} runs each, alternating)`);
console.log(`  start to first page load: host ${hostMs.toFixed(0)} ms, bare window ${bareMs.toFixed(0)} ms, ratio ${(hostMs / bareMs).toFixed(2)} (aim <= 1.20)`);
console.log(`  idle memory (PSS, ${IDLE_MS / 1000} s after load): host ${hostMb.toFixed(1)} MB, bare window ${bareMb.toFixed(1)} MB, ratio ${(hostMb / bareMb).toFixed(2)} (aim <= 1.10)`);
console.log(`  executable: ${mb(statSync(kestrine).size)} MB (${kestrine})`);
