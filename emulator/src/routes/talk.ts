// Talk sessions: the service's record of conversations with a connection or in a circle, kept
// beside the conversation provider that carries the messages and calls themselves.
import type { Area } from '../core/area.ts';
import { entryRoutes } from './talk/entries.ts';
import { BASE } from './talk/fields.ts';
import { endQuietSessions } from './talk/life.ts';
import { sessionRoutes } from './talk/sessions.ts';
import { TALK_SCHEMA } from './talk/store.ts';
import { talkTestRoutes } from './talk/testRoutes.ts';

export const talk: Area = {
  name: 'talk',
  schema: TALK_SCHEMA,
  routes(app, ctx) {
    // Silence is noticed when anyone next asks: every talk call first ends the quiet sessions.
    app.addHook('preHandler', async (request) => {
      if (request.url.startsWith(`${BASE}/`)) endQuietSessions(ctx);
    });
    entryRoutes(app, ctx);
    sessionRoutes(app, ctx);
  },
  testRoutes: talkTestRoutes,
};
