import { counterColor } from './counter';
import { Colors, Palette } from './tokens';

describe('counterColor', () => {
  it.each([
    [0, 100, Colors.textSecondary],
    [89, 100, Colors.textSecondary],
    [90, 100, Colors.accent],
    [97, 100, Colors.accent],
    [98, 100, Palette.berry],
    [100, 100, Palette.berry],
    [8, 10, Colors.textSecondary],
    [9, 10, Colors.accent],
    [10, 10, Palette.berry],
  ])('%i of %i is %s', (length, max, color) => {
    expect(counterColor(length, max)).toBe(color);
  });
});
