// A chart screen in the desktop host, in German: the reading texts come as a module of their own
// from the host's private scheme, and the reading reads from the German tables.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { natalItem, readingTexts, type ServiceReading } from '../support/readingTexts';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

interface Place {
  name: string;
  latitude: number;
  longitude: number;
  timeZoneId: string;
}

describe.skipIf(!HOST_BIN || !API_PORT)('readings in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
    host = await HostRun.start({ secretService: true });
  }, 120_000);
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  it('shows a Human Design reading in German from the German tables', async () => {
    const { token, playerId } = await host!.signUp('Wren Ashby');
    const query = new URLSearchParams({ q: 'Vienna', lang: 'de' });
    const [place] = (await emulator.service('GET', `/api/mobile/places/search?${query}`, token)) as Place[];
    await emulator.service('PATCH', '/api/mobile/account', token, {
      birthDate: '1988-11-02',
      birthChart: { birthTimeLocal: '14:20', birthPlace: place!.name, latitude: place!.latitude,
        longitude: place!.longitude, timeZoneId: place!.timeZoneId },
    });
    const reading = (await emulator.service('GET', '/api/mobile/resonance/engines/HumanDesign/reading', token)) as ServiceReading;
    const german = readingTexts('de', 'humanDesign');

    await host!.cdp.evaluate(`localStorage.setItem('ks.locale', 'de')`);
    await host!.startAt(playerId, '/resonance/chart/HumanDesign');
    await host!.showing(german.engineName('humanDesign'));
    expect(await host!.cdp.evaluate('document.documentElement.lang')).toBe('de');
    const text = () => host!.cdp.evaluate<string>('document.body.innerText');
    const jargon = german.jargon(natalItem(reading));
    await until('the reading', async () => ((await text()).includes(jargon) ? true : undefined));
    expect(await text()).toContain(german.caption(reading.summary));
    await host!.screenshot('host-reading-de.png');
  }, 90_000);
});
