import { ENGLISH, loadTable } from './tables';

describe('loadTable', () => {
  it('loads a language on demand, and English stands in when its table cannot be loaded', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(await loadTable('de')).toMatchObject({ app: { tabs: { circles: 'Kreise' } } });
    const failing = { '../../locales/de.json': () => Promise.reject(new Error('offline')) };
    expect(await loadTable('de', failing)).toBe(ENGLISH);
    expect(error).toHaveBeenCalledTimes(1);
    error.mockRestore();
  });
});
