import { Palette } from '../theme/tokens';
import { bondColour } from './bondColour';

describe('bondColour', () => {
  it.each([
    [1, Palette.forest, Palette.forest],
    [0, Palette.forest, '#7a7a7a'],
    [0, Palette.amber, '#a8a8a8'],
    [-3, Palette.amber, '#a8a8a8'],
    [1.5, Palette.forest, Palette.green.toLowerCase()],
    [1.5, Palette.magenta, Palette.magentaGlow.toLowerCase()],
    [1.5, Palette.lilac, Palette.lilac],
    [0, Palette.lilac, Palette.lilac],
    [0.5, Palette.forest, '#55735a'],
  ])('valence %f turns %s into %s', (valence, colour, expected) => {
    expect(bondColour(valence, colour).toLowerCase()).toBe(expected.toLowerCase());
  });
});
