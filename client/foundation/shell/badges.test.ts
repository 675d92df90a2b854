import { buttonCount, tabBadgeCount } from './badges';

describe('count formatting', () => {
  it.each([
    [0, '0', '0'],
    [1, '1', '1'],
    [99, '99', '99'],
    [100, '99', '99+'],
    [250, '99', '99+'],
  ])('%i reads %s on a badge and %s on a button', (count, badge, button) => {
    expect(tabBadgeCount(count)).toBe(badge);
    expect(buttonCount(count)).toBe(button);
  });
});
