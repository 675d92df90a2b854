// A stand-in for the service in the term screens' tests: each route answers through a handler,
// which may return a promise the test settles later, or a Reply with another status.
export interface Call {
  method: string;
  path: string;
  query: URLSearchParams;
  body: unknown;
}

export class Reply {
  constructor(
    readonly status: number,
    readonly body?: unknown,
  ) {}
}

type Handler = (call: Call) => unknown;

export function fakeService(routes: Record<string, Handler>) {
  const calls: Call[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const address = new URL(url);
      const call: Call = {
        method: init.method ?? 'GET',
        path: address.pathname,
        query: address.searchParams,
        body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined,
      };
      calls.push(call);
      const answer = await routes[`${call.method} ${call.path}`]?.(call);
      const { status, body } = answer instanceof Reply ? answer : new Reply(200, answer);
      return {
        ok: status < 300,
        status,
        text: async () => (body === undefined ? '' : JSON.stringify(body)),
      };
    }),
  );
  return {
    calls,
    sent: (method: string, path: string) =>
      calls.filter((call) => call.method === method && call.path === path),
  };
}

// A promise the test settles when it chooses.
export function later<T = unknown>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => {
    resolve = done;
  });
  return { promise, resolve };
}
