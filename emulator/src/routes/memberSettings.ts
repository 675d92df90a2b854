// The member's two service-side preferences. A member who never changed them gets the
// defaults and no updatedUtc, so a change made on a device while offline wins at its next start.
import type { Area, EmulatorContext } from '../core/area.ts';
import { utcWithoutZone } from '../core/clock.ts';
import { requirePlayer } from './accounts.ts';

interface SettingsRow {
  mirror_local_video: number;
  open_with_welcome_screen: number;
  updated_utc: string;
}

interface SettingsChange {
  mirrorLocalVideo?: boolean;
  openWithWelcomeScreen?: boolean;
}

export const memberSettings: Area = {
  name: 'memberSettings',
  schema: [
    `CREATE TABLE member_settings (
       player_id TEXT PRIMARY KEY,
       mirror_local_video INTEGER NOT NULL,
       open_with_welcome_screen INTEGER NOT NULL,
       updated_utc TEXT NOT NULL
     );`,
  ],
  routes(app, ctx) {
    app.get('/api/mobile/settings', async (request) =>
      settingsOf(ctx, requirePlayer(ctx, request)),
    );
    app.put<{ Body: SettingsChange | undefined }>(
      '/api/mobile/settings',
      {
        schema: {
          body: {
            type: 'object',
            properties: {
              mirrorLocalVideo: { type: 'boolean' },
              openWithWelcomeScreen: { type: 'boolean' },
            },
          },
        },
      },
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const current = settingsOf(ctx, playerId);
        const next = { ...current, ...request.body };
        ctx.db
          .prepare(
            `INSERT INTO member_settings
               (player_id, mirror_local_video, open_with_welcome_screen, updated_utc)
             VALUES (?, ?, ?, ?)
             ON CONFLICT (player_id) DO UPDATE SET mirror_local_video = excluded.mirror_local_video,
               open_with_welcome_screen = excluded.open_with_welcome_screen,
               updated_utc = excluded.updated_utc`,
          )
          .run(
            playerId,
            next.mirrorLocalVideo ? 1 : 0,
            next.openWithWelcomeScreen ? 1 : 0,
            ctx.clock.now().toISOString(),
          );
        return settingsOf(ctx, playerId);
      },
    );
  },
};

function settingsOf(ctx: EmulatorContext, playerId: string) {
  const row = ctx.db
    .prepare(
      `SELECT mirror_local_video, open_with_welcome_screen, updated_utc FROM member_settings
       WHERE player_id = ?`,
    )
    .get(playerId) as SettingsRow | undefined;
  if (!row) return { mirrorLocalVideo: true, openWithWelcomeScreen: true };
  return {
    mirrorLocalVideo: row.mirror_local_video === 1,
    openWithWelcomeScreen: row.open_with_welcome_screen === 1,
    // Without a zone designator, as the real service sometimes sends it.
    updatedUtc: utcWithoutZone(new Date(row.updated_utc)),
  };
}
