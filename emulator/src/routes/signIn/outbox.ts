// The messages the service would send (mail, text messages). No message leaves the machine: with a
// data folder (./dev run) each is printed on the emulator's standard output, so a developer can
// sign up by hand; tests read the last message to an address through test control.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';

export type Channel = 'email' | 'sms' | 'whatsapp';

export interface Message {
  channel: Channel;
  to: string;
  subject: string;
  code?: string;
  link?: string;
}

const lastMessages = new WeakMap<EmulatorContext, Map<string, Message>>();

const addressKey = (to: string) => to.trim().toLowerCase();

export function deliver(ctx: EmulatorContext, message: Message): void {
  const sent = lastMessages.get(ctx) ?? new Map<string, Message>();
  sent.set(addressKey(message.to), message);
  lastMessages.set(ctx, sent);
  if (ctx.db.memory) return;
  const what = [message.code && `code ${message.code}`, message.link && `link ${message.link}`]
    .filter(Boolean)
    .join(', ');
  console.log(`[outbox] ${message.channel} to ${message.to}: ${message.subject} (${what})`);
}

export function outboxTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Querystring: { to: string } }>(
    '/__test/outbox',
    {
      schema: {
        querystring: {
          type: 'object',
          required: ['to'],
          properties: { to: { type: 'string', minLength: 1 } },
        },
      },
    },
    async (request) => {
      const message = lastMessages.get(ctx)?.get(addressKey(request.query.to));
      if (!message) throw fail(404, 'no_message', 'Nothing was sent to that address.');
      return message;
    },
  );
}
