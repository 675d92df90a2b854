// For tests of service calls: stands in for `fetch`, keeping what each call sent and answering
// every one with the JSON that `answer` gives at that moment.
export interface SentCall {
  method: string;
  path: string; // path and query as they reach the service
  body: unknown;
}

export function recordServiceCalls(answer: () => unknown): SentCall[] {
  const sent: SentCall[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const { pathname, search } = new URL(url);
      sent.push({
        method: init.method ?? 'GET',
        path: pathname + search,
        body: init.body === undefined ? undefined : JSON.parse(init.body as string),
      });
      return new Response(JSON.stringify(answer() ?? {}), {
        status: 200,
        headers: { 'Content-Type': 'application/json' },
      });
    }),
  );
  return sent;
}
