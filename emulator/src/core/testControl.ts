// The test-control surface, present only when the emulator starts with --test-control. Under
// /__test/ tests can force the next answers of a path (status, body, delay), stop answering
// altogether and resume (the client then sees no HTTP response: offline), move the clock, and see
// what a call carried (echo). Areas add their own controls through Area.testRoutes.
import type { FastifyInstance, FastifyReply, FastifyRequest } from 'fastify';
import type { EmulatorContext } from './area.ts';

export const TEST_CONTROL_PREFIX = '/__test/';

export interface ForcedAnswer {
  method: string | null; // null: any method but a preflight
  status: number;
  body?: unknown; // sent as JSON
  text?: string; // sent as it is; wins over body
  contentType?: string;
  delayMs: number;
  remaining: number;
}

export class TestControl {
  offline = false;
  private readonly forced = new Map<string, ForcedAnswer[]>();
  private readonly onReset: (() => void)[] = [];

  // Runs on every reset, after the control's own state is forgotten.
  whenReset(action: () => void): void {
    this.onReset.push(action);
  }

  force(path: string, answer: ForcedAnswer): void {
    const queue = this.forced.get(path) ?? [];
    queue.push(answer);
    this.forced.set(path, queue);
  }

  take(method: string, path: string): ForcedAnswer | undefined {
    const queue = this.forced.get(path);
    const index = queue?.findIndex((a) =>
      a.method === null ? method !== 'OPTIONS' : a.method === method,
    );
    if (!queue || index === undefined || index < 0) return undefined;
    const answer = queue[index]!;
    answer.remaining -= 1;
    if (answer.remaining <= 0) queue.splice(index, 1);
    if (queue.length === 0) this.forced.delete(path);
    return answer;
  }

  reset(): void {
    this.offline = false;
    this.forced.clear();
    for (const action of this.onReset) action();
  }
}

function pathOf(url: string): string {
  const query = url.indexOf('?');
  return query < 0 ? url : url.slice(0, query);
}

function isControlCall(request: FastifyRequest): boolean {
  return request.url.startsWith(TEST_CONTROL_PREFIX);
}

// Registered before every other hook: while offline, the connection is cut before anything runs,
// so no handler has effects and the caller gets no response at all.
export function installOfflineSwitch(app: FastifyInstance, control: TestControl): void {
  app.addHook('onRequest', (request, reply, done) => {
    if (!control.offline || isControlCall(request)) return done();
    reply.hijack();
    request.raw.socket.destroy();
  });
}

// Registered after CORS, so that forced answers carry the CORS headers a page needs to read them.
export function installForcedAnswers(app: FastifyInstance, control: TestControl): void {
  app.addHook('onRequest', async (request, reply) => {
    if (isControlCall(request)) return;
    const answer = control.take(request.method, pathOf(request.url));
    if (!answer) return;
    if (answer.delayMs > 0 && !(await delayUnlessClosed(reply, answer.delayMs))) {
      reply.hijack();
      return reply;
    }
    reply.code(answer.status);
    if (answer.text !== undefined) {
      reply.type(answer.contentType ?? 'text/plain; charset=utf-8').send(answer.text);
    } else if (answer.body !== undefined) {
      reply.type(answer.contentType ?? 'application/json; charset=utf-8');
      reply.send(JSON.stringify(answer.body));
    } else {
      reply.send();
    }
    return reply;
  });
}

// Resolves true after `ms`, or false as soon as the caller went away.
function delayUnlessClosed(reply: FastifyReply, ms: number): Promise<boolean> {
  return new Promise((resolve) => {
    const onClose = () => {
      clearTimeout(timer);
      resolve(false);
    };
    const timer = setTimeout(() => {
      reply.raw.off('close', onClose);
      resolve(true);
    }, ms);
    reply.raw.once('close', onClose);
  });
}

const forceSchema = {
  type: 'object',
  required: ['path'],
  additionalProperties: false,
  properties: {
    path: { type: 'string', pattern: '^/' },
    method: { type: 'string', enum: ['GET', 'HEAD', 'POST', 'PUT', 'PATCH', 'DELETE', 'OPTIONS'] },
    status: { type: 'integer', minimum: 200, maximum: 599 },
    body: {},
    text: { type: 'string' },
    contentType: { type: 'string' },
    delayMs: { type: 'integer', minimum: 0, maximum: 120000 },
    times: { type: 'integer', minimum: 1, maximum: 1000 },
  },
} as const;

interface ForceBody {
  path: string;
  method?: string;
  status?: number;
  body?: unknown;
  text?: string;
  contentType?: string;
  delayMs?: number;
  times?: number;
}

export function controlRoutes(app: FastifyInstance, ctx: EmulatorContext, control: TestControl) {
  app.post<{ Body: ForceBody }>(
    `${TEST_CONTROL_PREFIX}force`,
    { schema: { body: forceSchema } },
    async (request, reply) => {
      const { path, method, status, body, text, contentType, delayMs, times } = request.body;
      control.force(path, {
        method: method ?? null,
        status: status ?? 200,
        body,
        text,
        contentType,
        delayMs: delayMs ?? 0,
        remaining: times ?? 1,
      });
      return reply.code(204).send();
    },
  );

  app.post<{ Body: { offline: boolean } }>(
    `${TEST_CONTROL_PREFIX}offline`,
    {
      schema: {
        body: {
          type: 'object',
          required: ['offline'],
          properties: { offline: { type: 'boolean' } },
        },
      },
    },
    async (request, reply) => {
      control.offline = request.body.offline;
      return reply.code(204).send();
    },
  );

  app.post<{ Body: { offsetMs: number } }>(
    `${TEST_CONTROL_PREFIX}clock`,
    {
      schema: {
        body: {
          type: 'object',
          required: ['offsetMs'],
          properties: { offsetMs: { type: 'integer' } },
        },
      },
    },
    async (request) => {
      ctx.clock.setOffset(request.body.offsetMs);
      return { nowUtc: ctx.clock.now().toISOString() };
    },
  );

  app.post(`${TEST_CONTROL_PREFIX}reset`, async (_request, reply) => {
    control.reset();
    ctx.clock.setOffset(0);
    return reply.code(204).send();
  });

  app.all(`${TEST_CONTROL_PREFIX}echo`, async (request) => ({
    method: request.method,
    path: pathOf(request.url),
    query: request.query,
    headers: request.headers,
    body: request.body ?? null,
  }));
}
