// Conversation provider bench, loopback only: the time from one member sending a message to
// another member's socket receiving it (p50/p99), and to the last of 50 members' sockets receiving
// one message (fan-out). The emulator runs in a worker thread; the clients share this thread.
// Prints result lines; exits non-zero only when it could not measure.
import { performance } from 'node:perf_hooks';
import { Worker } from 'node:worker_threads';
import WebSocket from 'ws';

const FAN_OUT = 50;
const PAIR_ROUNDS = Number(process.env.BENCH_ROUNDS ?? 1000);
const CROWD_ROUNDS = Math.max(20, Math.round(PAIR_ROUNDS / 5));
const MAX_P99_MS = 50;

const worker = new Worker(new URL('./providerServer.mjs', import.meta.url), {
  workerData: { fanOut: FAN_OUT },
});
const setup = await new Promise((resolve, reject) => {
  worker.once('message', resolve);
  worker.once('error', reject);
});

// A connected socket that hands each message.new to `onMessage` and answers requests by reqId.
async function client(index) {
  const ws = new WebSocket(`ws://127.0.0.1:${setup.port}/provider`);
  await new Promise((resolve, reject) => {
    ws.once('open', resolve);
    ws.once('error', reject);
  });
  const socket = { ws, onMessage: () => {} };
  const connected = new Promise((resolve) => {
    ws.on('message', (data) => {
      const frame = JSON.parse(data.toString());
      if (frame.type === 'connected') resolve();
      else if (frame.type === 'message.new') socket.onMessage(frame.message);
    });
  });
  const user = { id: setup.members[index], name: `Member ${index}`, image: null };
  ws.send(
    JSON.stringify({ type: 'connect', apiKey: setup.apiKey, token: setup.tokens[index], user }),
  );
  await connected;
  return socket;
}

const send = (socket, channelId, round) =>
  socket.ws.send(
    JSON.stringify({
      type: 'send_message',
      channelType: 'messaging',
      channelId,
      text: `round ${round}`,
      custom: { round },
    }),
  );

// Sends `rounds` messages one after the other; each round ends when `expected` sockets have it.
async function measure(sender, receivers, channelId, rounds) {
  const times = [];
  for (let round = 0; round < rounds; round++) {
    const started = performance.now();
    await new Promise((resolve) => {
      let left = receivers.length;
      for (const receiver of receivers) {
        receiver.onMessage = (message) => {
          if (message.custom.round !== round) return;
          receiver.onMessage = () => {};
          if (--left === 0) resolve();
        };
      }
      send(sender, channelId, round);
    });
    times.push(performance.now() - started);
  }
  return times.sort((a, b) => a - b);
}

const at = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

function report(what, sorted) {
  const p99 = at(sorted, 0.99);
  const verdict = p99 < MAX_P99_MS ? 'within budget' : 'OVER BUDGET';
  console.log(
    `emulator: provider ${what}: p50 ${at(sorted, 0.5).toFixed(2)} ms, p99 ${p99.toFixed(2)} ms ` +
      `over ${sorted.length} messages (budget p99 < ${MAX_P99_MS} ms): ${verdict}`,
  );
}

try {
  const sockets = [];
  for (let i = 0; i < FAN_OUT; i++) sockets.push(await client(i));
  await measure(sockets[0], [sockets[1]], 'pair', 50); // warm-up
  report(
    'message between two members',
    await measure(sockets[0], [sockets[1]], 'pair', PAIR_ROUNDS),
  );
  report(
    `fan-out to ${FAN_OUT} members`,
    await measure(sockets[0], sockets, 'crowd', CROWD_ROUNDS),
  );
  for (const socket of sockets) socket.ws.close();
} catch (error) {
  console.error(`emulator provider bench: ${error.message}`);
  process.exitCode = 1;
} finally {
  await worker.terminate();
}
