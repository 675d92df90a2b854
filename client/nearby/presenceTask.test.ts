import { handlePresenceBatch, type BatchDeps } from './presenceTask';

const A = { latitude: 1, longitude: 2, accuracyMeters: 30 };
const B = { latitude: 3, longitude: 4, accuracyMeters: null };

function deps(
  token: string | null,
  report: BatchDeps['report'] = vi.fn(async () => ({}) as never),
) {
  return { readToken: vi.fn(async () => token), report: vi.fn(report) };
}

describe('handlePresenceBatch', () => {
  it('reports the last location of the batch as a background update from the phone', async () => {
    const d = deps('tok');
    await handlePresenceBatch([A, B], d);
    expect(d.report.mock.calls).toEqual([['tok', { ...B, source: 'Phone', reason: 'background' }]]);
  });

  it.each<
    [string, readonly (typeof A)[], BatchDeps & { report: ReturnType<typeof vi.fn> }, number]
  >([
    ['an empty batch, sending nothing', [], deps('tok'), 0],
    ['no stored token, sending nothing', [A], deps(null), 0],
    [
      'a failing report',
      [A],
      deps('tok', async () => {
        throw new Error('offline');
      }),
      1,
    ],
  ])('ends silently on %s', async (_, batch, d, sent) => {
    await expect(handlePresenceBatch(batch, d)).resolves.toBeUndefined();
    expect(d.report).toHaveBeenCalledTimes(sent);
  });
});
