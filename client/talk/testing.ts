// For talk tests: the service behind `fetch`. Each talk path answers as the test planned (a body, or
// an error status with its code), a held path waits until the test lets that call go, and an
// unreachable one fails as fetch does without a network.
import type { SentCall } from '../foundation/transport/testing';

export interface Planned {
  status?: number;
  body: unknown;
}

export interface HeldAnswer {
  call: SentCall;
  settle(answer: Planned): void;
}

const TALK = '/api/mobile/talk/';

export const failure = (status: number, code?: string, error?: string): Planned => ({
  status,
  body: { code, error },
});

export function stubTalkService() {
  const sent: SentCall[] = [];
  const plans = new Map<string, Planned | 'hold' | 'unreachable'>();
  const held: HeldAnswer[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const { pathname, search } = new URL(url);
      const call = {
        method: init.method ?? 'GET',
        path: pathname + search,
        body: init.body === undefined ? undefined : JSON.parse(init.body as string),
      };
      sent.push(call);
      const plan = plans.get(pathname.slice(TALK.length)) ?? { body: {} };
      if (plan === 'unreachable') throw new TypeError('Failed to fetch');
      const answer =
        plan === 'hold'
          ? await new Promise<Planned>((settle) => held.push({ call, settle }))
          : plan;
      return new Response(JSON.stringify(answer.body ?? {}), {
        status: answer.status ?? 200,
        headers: { 'Content-Type': 'application/json' },
      });
    }),
  );
  return {
    sent,
    held,
    /** The calls made to one talk path ("open", "heartbeat", "sessions/s1/recording/start"...). */
    to: (path: string) => sent.filter((call) => call.path === TALK + path),
    answer(path: string, plan: Planned | 'hold' | 'unreachable') {
      plans.set(path, plan);
    },
  };
}

export type TalkService = ReturnType<typeof stubTalkService>;
