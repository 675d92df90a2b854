import { guessOs, windowControlsClearance } from './platform';

describe('guessOs', () => {
  it.each([
    [{ userAgentData: { platform: 'Windows' }, platform: 'Linux x86_64' }, 'Windows'],
    [{ platform: 'MacIntel' }, 'Mac'],
    [{ platform: '', userAgent: 'Mozilla/5.0 (X11; Linux x86_64)' }, 'Linux'],
    [{ userAgent: 'something on Darwin' }, 'Mac'],
    [{ platform: 'FreeBSD amd64' }, 'Unknown'],
    [undefined, 'Unknown'],
  ])('reads %j as %s', (nav, os) => {
    expect(guessOs(nav)).toBe(os);
  });
});

describe('windowControlsClearance', () => {
  it.each([
    [600, 60],
    [800, 60],
    [880, 20],
    [920, 0],
    [1180, 0],
  ])('at %i pixels wide is %i', (width, clearance) => {
    expect(windowControlsClearance(width)).toBe(clearance);
  });
});
