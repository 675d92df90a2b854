import { HOME_ROWS, rowState } from './homeRows';

const row = (key: string) => HOME_ROWS.find((r) => r.key === key)!;

describe('rowState', () => {
  it.each([
    ['chat', true, null, { pressable: true, opacity: 1 }],
    ['voice', false, null, { pressable: true, opacity: 1 }],
    [
      'voice',
      true,
      null,
      { pressable: false, opacity: 0.5, note: { key: 'app.connect.needsConnection' } },
    ],
    [
      'video',
      false,
      'app.talk.callsUnavailable.noWebRtc',
      { pressable: false, opacity: 0.5, note: { key: 'app.talk.callsUnavailable.noWebRtc' } },
    ],
    [
      'voice',
      true,
      'app.talk.callsUnavailable.insecureContext',
      {
        pressable: false,
        opacity: 0.5,
        note: { key: 'app.talk.callsUnavailable.insecureContext' },
      },
    ],
    ['vr', false, null, { pressable: false, opacity: 0.75, note: { key: 'app.connect.soon' } }],
    ['real', true, 'app.talk.callsUnavailable.noWebRtc', { pressable: true, opacity: 1 }],
  ])('%s offline=%s reason=%s', (key, offline, reason, expected) => {
    expect(rowState(row(key), offline, reason)).toEqual(expected);
  });
});
