import { getOfflineSnapshot, setOffline, subscribeOffline } from './offline';

afterEach(() => setOffline(false));

describe('the offline flag', () => {
  it('starts false and tells listeners only of changes', () => {
    expect(getOfflineSnapshot()).toBe(false);
    const heard: boolean[] = [];
    const stop = subscribeOffline((offline) => heard.push(offline));
    setOffline(false);
    setOffline(true);
    setOffline(true);
    setOffline(false);
    stop();
    setOffline(true);
    expect(heard).toEqual([true, false]);
  });

  it('tells every listener even when one fails', () => {
    const spy = vi.spyOn(console, 'error').mockImplementation(() => {});
    const heard = vi.fn();
    const stopFailing = subscribeOffline(() => {
      throw new Error('listener broke');
    });
    const stop = subscribeOffline(heard);
    setOffline(true);
    expect(heard).toHaveBeenCalledWith(true);
    expect(getOfflineSnapshot()).toBe(true);
    stopFailing();
    stop();
    spy.mockRestore();
  });
});
