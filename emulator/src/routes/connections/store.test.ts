import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { Clock } from '../../core/clock.ts';
import { applySchema, openStorage } from '../../core/storage.ts';
import { buildEmulator } from '../../server.ts';
import { accounts, createPlayer, issueToken } from '../accounts.ts';
import { CONNECTIONS_SCHEMA } from './store.ts';

const dirs: string[] = [];

afterEach(() => {
  for (const dir of dirs.splice(0)) fs.rmSync(dir, { recursive: true, force: true });
});

it('carries the connections of a store from before sides and tags over', async () => {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrine-connections-'));
  dirs.push(dataDir);
  const old = { db: openStorage(dataDir), clock: new Clock() };
  applySchema(old.db, 'accounts', accounts.schema!);
  applySchema(old.db, 'connections', CONNECTIONS_SCHEMA.slice(0, 1));
  const [wren, robin] = ['Wren', 'Robin'].map((name) => createPlayer(old, name));
  old.db
    .prepare(
      `INSERT INTO connections (id, player_a, player_b, status, requested_utc, accepted_utc)
       VALUES ('c1', ?, ?, 'Accepted', '2026-05-01T10:00:00.000Z', '2026-05-02T10:00:00.000Z')`,
    )
    .run(wren, robin);
  old.db.close();

  const emulator = buildEmulator({ dataDir });
  try {
    const answer = await emulator.app.inject({
      url: '/api/mobile/connections',
      headers: { authorization: `Bearer ${issueToken(emulator.ctx, robin!)}` },
    });
    expect(answer.json().items).toMatchObject([
      {
        id: 'c1',
        status: 'Accepted',
        initiatedByMe: false,
        blockedByMe: false,
        other: { id: wren, nickname: 'Wren' },
        createdUtc: '2026-05-01T10:00:00.000',
        updatedUtc: '2026-05-02T10:00:00.000Z',
      },
    ]);
  } finally {
    await emulator.app.close();
  }
});
