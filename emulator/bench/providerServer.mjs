// The provider bench's emulator, in a worker thread so that it has an event loop of its own: one
// channel of two members and one of `fanOut` members, and a token for each member.
import { parentPort, workerData } from 'node:worker_threads';
import { register } from 'tsx/esm/api';

register();
const { buildEmulator } = await import('../src/server.ts');
const { TALK_API_KEY, ensureChannel, issueTalkToken } = await import('../src/provider/index.ts');

const { app, ctx } = buildEmulator();
await app.listen({ host: '127.0.0.1', port: 0 });
const members = Array.from({ length: workerData.fanOut }, (_, i) => `member-${i}`);
ensureChannel(ctx, { type: 'messaging', id: 'pair', members: members.slice(0, 2) });
ensureChannel(ctx, { type: 'messaging', id: 'crowd', members });
const tokens = members.map((userId) => issueTalkToken(ctx, { userId, apiKey: TALK_API_KEY }).token);
parentPort.postMessage({ port: app.server.address().port, members, tokens, apiKey: TALK_API_KEY });
