import { chooseStartLocale } from './startLocale';

describe('chooseStartLocale', () => {
  it.each([
    ['first start follows the device', ['de-DE'], null, null, 'de', 'de'],
    ['a chosen locale stays while the device does not change', ['de-DE'], 'fr', 'de', 'fr', null],
    ['a new device language replaces the choice', ['es-ES'], 'fr', 'de', 'es', 'es'],
    [
      'a stored choice that is not a locale falls back to the device',
      ['de'],
      'xx',
      'de',
      'de',
      null,
    ],
    ['a device with no languages keeps the choice', [], 'fr', 'de', 'fr', null],
    ['a device with only empty tags keeps the choice', [''], 'ar', 'de', 'ar', null],
    ['no languages and nothing stored is English', [], null, null, 'en', null],
  ])('%s', (_name, tags, choice, device, locale, store) => {
    const start = chooseStartLocale(tags, { choice, device });
    expect(start.locale).toBe(locale);
    expect(start.store).toBe(store);
  });

  it('reports the last known device language when the device reports none', () => {
    expect(chooseStartLocale([], { choice: 'fr', device: 'de' }).deviceLocale).toBe('de');
  });
});
