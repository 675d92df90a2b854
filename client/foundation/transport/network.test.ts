import { watchNetwork } from './network';

function setOnLine(value: boolean) {
  Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => value });
}

afterEach(() => setOnLine(true));

describe('watchNetwork', () => {
  it('reports a regained connection, not the first state', () => {
    setOnLine(true);
    const callback = vi.fn();
    const stop = watchNetwork(callback);
    window.dispatchEvent(new Event('online'));
    expect(callback).not.toHaveBeenCalled();
    window.dispatchEvent(new Event('offline'));
    window.dispatchEvent(new Event('online'));
    window.dispatchEvent(new Event('online'));
    expect(callback).toHaveBeenCalledTimes(1);
    stop();
    window.dispatchEvent(new Event('offline'));
    window.dispatchEvent(new Event('online'));
    expect(callback).toHaveBeenCalledTimes(1);
  });

  it('reports the connection coming back when the page started without one', () => {
    setOnLine(false);
    const callback = vi.fn();
    const stop = watchNetwork(callback);
    window.dispatchEvent(new Event('online'));
    expect(callback).toHaveBeenCalledTimes(1);
    stop();
  });
});
