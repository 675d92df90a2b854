import { screenAddress } from './screenAddress';

describe('screenAddress', () => {
  it.each([
    ['/term/[id]', { id: 'a/b?c#d' }, '/term/a%2Fb%3Fc%23d'],
    [
      '/term/[id]',
      { id: 'x', name: 'rock & roll', view: undefined, note: null },
      '/term/x?name=rock+%26+roll',
    ],
    ['/circle/[id]/area', { id: 7, from: 'map' }, '/circle/7/area?from=map'],
    ['/resonance', {}, '/resonance'],
  ])('%s with %j → %s', (pattern, params, expected) => {
    expect(screenAddress(pattern, params)).toBe(expected);
  });

  it.each([
    ['a missing parameter', {}],
    ['a segment the address would resolve away', { id: '..' }],
  ])('refuses %s', (_, params) => {
    expect(() => screenAddress('/term/[id]', params)).toThrow();
  });
});
