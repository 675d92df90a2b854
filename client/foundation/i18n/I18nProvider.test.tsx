import { act, render, screen, waitFor } from '@testing-library/react';
import { useEffect } from 'react';
import { getCurrentLocale } from '../transport';
import { I18nProvider, useTranslation, type I18nValue } from './I18nProvider';
import { DEVICE_LOCALE_KEY, LOCALE_KEY } from './startLocale';

let i18n: I18nValue;
const keep = (value: I18nValue) => {
  i18n = value;
};

function Probe() {
  const value = useTranslation();
  useEffect(() => keep(value));
  return <p>{value.t('app.tabs.connect')}</p>;
}

async function start(deviceTags: string[]) {
  render(
    <I18nProvider deviceTags={deviceTags}>
      <Probe />
    </I18nProvider>,
  );
  await screen.findByText(/./);
  // The probe reports from an effect, which may run a moment after the text appears.
  await waitFor(() => expect(i18n).toBeDefined());
}

beforeEach(() => {
  localStorage.clear();
  // Nothing reported yet: start() waits until the probe has spoken.
  i18n = undefined as unknown as I18nValue;
});

describe('I18nProvider', () => {
  it('starts in the device language, stores it, and sets direction and language of the page', async () => {
    await start(['ar-EG']);
    expect(i18n.locale).toBe('ar');
    expect(document.documentElement.dir).toBe('rtl');
    expect(document.documentElement.lang).toBe('ar');
    expect(localStorage.getItem(LOCALE_KEY)).toBe('ar');
    expect(localStorage.getItem(DEVICE_LOCALE_KEY)).toBe('ar');
    expect(getCurrentLocale()).toBe('ar');
  });

  it('keeps a chosen language across starts while the device stays the same', async () => {
    localStorage.setItem(LOCALE_KEY, 'fr');
    localStorage.setItem(DEVICE_LOCALE_KEY, 'de');
    await start(['de-DE']);
    expect(i18n.locale).toBe('fr');
    expect(i18n.override).toBe('fr');
    expect(i18n.deviceLocale).toBe('de');
  });

  it('asks for a restart only when the text direction changes', async () => {
    await start(['en-US']);
    await act(async () => expect(await i18n.setLocale('de')).toEqual({ needsRestart: false }));
    expect(i18n.locale).toBe('de');
    expect(getCurrentLocale()).toBe('de');
    await act(async () => expect(await i18n.setLocale('ar')).toEqual({ needsRestart: true }));
    await act(async () => expect(await i18n.setLocale('ur')).toEqual({ needsRestart: false }));
    await act(async () => expect(await i18n.setLocale(null)).toEqual({ needsRestart: true }));
    expect(i18n.locale).toBe('en');
    expect(localStorage.getItem(LOCALE_KEY)).toBeNull();
  });

  it('keeps the last of quick choices in a row, even when an earlier table arrives later', async () => {
    await start(['en-US']);
    await act(async () => {
      await Promise.all([i18n.setLocale('ja'), i18n.setLocale('de'), i18n.setLocale(null)]);
    });
    expect(i18n.locale).toBe('en');
    expect(getCurrentLocale()).toBe('en');
    expect(localStorage.getItem(LOCALE_KEY)).toBeNull();
  });

  it('refuses a code that is not one of the 24 locales', async () => {
    await start(['en']);
    await expect(i18n.setLocale('xx' as never)).rejects.toThrow('not one of the locales');
    expect(i18n.locale).toBe('en');
  });
});
