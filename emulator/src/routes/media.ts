// Pictures members upload: the content pictures of rich text and, through
// storePicture, the identity pictures. The bytes are kept exactly as they arrived, so tests can
// check what a client really sent, and served back to anyone at the address the upload answered.
import { randomUUID } from 'node:crypto';
import type { FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { requirePlayer } from './accounts.ts';

export const PICTURE_LIMIT_BYTES = 10 * 1024 * 1024;

const KINDS: readonly { type: string; magic: readonly number[] }[] = [
  { type: 'image/jpeg', magic: [0xff, 0xd8, 0xff] },
  { type: 'image/png', magic: [0x89, 0x50, 0x4e, 0x47] },
];

export const media: Area = {
  name: 'media',
  schema: [
    `CREATE TABLE pictures (
       id TEXT PRIMARY KEY,
       player_id TEXT NOT NULL,
       content_type TEXT NOT NULL,
       bytes BLOB NOT NULL,
       created_utc TEXT NOT NULL
     );`,
  ],
  routes(app, ctx) {
    // Multipart bodies are taken whole here and read by the route that expects a picture; every
    // other route refuses them through its JSON schema.
    app.addContentTypeParser(
      'multipart/form-data',
      { parseAs: 'buffer', bodyLimit: PICTURE_LIMIT_BYTES },
      (_request, body, done) => done(null, body),
    );

    app.post('/api/mobile/media/images', async (request) => {
      const playerId = requirePlayer(ctx, request);
      return { url: await storePicture(ctx, playerId, request) };
    });

    app.get<{ Params: { id: string } }>('/media/:id', async (request, reply) => {
      const row = ctx.db
        .prepare('SELECT content_type, bytes FROM pictures WHERE id = ?')
        .get(request.params.id) as { content_type: string; bytes: Buffer } | undefined;
      if (!row) throw fail(404, 'picture_not_found', 'There is no such picture.');
      return reply
        .type(row.content_type)
        .header('Cache-Control', 'max-age=31536000')
        .send(row.bytes);
    });
  },
  testRoutes(app, ctx) {
    // What an upload carried, byte for byte (base64), for tests that check what left the client.
    app.get<{ Params: { id: string } }>('/__test/media/:id', async (request) => {
      const row = ctx.db
        .prepare('SELECT content_type, bytes FROM pictures WHERE id = ?')
        .get(request.params.id) as { content_type: string; bytes: Buffer } | undefined;
      if (!row) throw fail(404, 'picture_not_found', 'There is no such picture.');
      return { contentType: row.content_type, base64: row.bytes.toString('base64') };
    });
  },
};

// Reads the form part "file" of a multipart upload, keeps it and answers its address.
export async function storePicture(
  ctx: EmulatorContext,
  playerId: string,
  request: FastifyRequest,
): Promise<string> {
  const bytes = await filePart(request);
  const kind = KINDS.find((k) => k.magic.every((byte, i) => bytes[i] === byte));
  if (!kind) throw fail(415, 'image_unsupported', 'Send the picture as JPEG or PNG.');
  const id = randomUUID();
  ctx.db
    .prepare(
      'INSERT INTO pictures (id, player_id, content_type, bytes, created_utc) VALUES (?, ?, ?, ?, ?)',
    )
    .run(id, playerId, kind.type, bytes, utc(ctx.clock.now()));
  return `${request.protocol}://${request.host}/media/${id}`;
}

async function filePart(request: FastifyRequest): Promise<Buffer> {
  const contentType = request.headers['content-type'] ?? '';
  if (!Buffer.isBuffer(request.body) || !contentType.startsWith('multipart/form-data')) {
    throw fail(400, 'image_missing', 'Send the picture as the form part "file".');
  }
  let file: unknown;
  try {
    const form = await new Response(request.body, {
      headers: { 'content-type': contentType },
    }).formData();
    file = form.get('file');
  } catch {
    throw fail(400, 'image_missing', 'Send the picture as the form part "file".');
  }
  if (!(file instanceof Blob) || file.size === 0) {
    throw fail(400, 'image_missing', 'Send the picture as the form part "file".');
  }
  return Buffer.from(await file.arrayBuffer());
}
