import { loadFonts } from './fonts';

const FAILED = '[theme] Poppins failed to load, falling back to system fonts.';

function fakeFonts(load: () => Promise<unknown[]>): FontFaceSet {
  return { load: vi.fn(load), add: vi.fn() } as unknown as FontFaceSet;
}

describe('loadFonts', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['every weight loads', () => Promise.resolve([{}]), false],
    ['a weight finds no face', () => Promise.resolve([]), true],
    ['loading rejects', () => Promise.reject(new Error('network')), true],
  ])('settles when %s, and says so only when it fell back', async (_case, load, falls) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await expect(loadFonts(fakeFonts(load))).resolves.toBeUndefined();
    expect(warn.mock.calls).toEqual(falls ? [[FAILED]] : []);
  });

  it('gives up waiting after a while, so start-up goes on with the system fonts', async () => {
    vi.useFakeTimers();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const settled = loadFonts(fakeFonts(() => new Promise(() => {})));
    await vi.advanceTimersByTimeAsync(5000);
    await settled;
    expect(warn).toHaveBeenCalledWith(FAILED);
    vi.useRealTimers();
  });
});
