import { isSpokenMode, isVideoMode, modeCopy, modeLabelKey, parseOpenMode } from './modes';

describe('talk modes', () => {
  it.each<[string | null | undefined, string]>([
    ['VideoOn', 'VideoOn'],
    ['Video', 'VideoOn'],
    ['VideoOff', 'VideoOff'],
    ['Voice', 'VideoOff'],
    ['Text', 'Text'],
    ['RealLife', 'Text'],
    ['videoon', 'Text'],
    ['', 'Text'],
    [null, 'Text'],
    [undefined, 'Text'],
  ])('opens %j as %s', (value, mode) => {
    expect(parseOpenMode(value)).toBe(mode);
  });

  it.each<[string, string, boolean, boolean]>([
    // mode, copy word, video, spoken
    ['Text', 'Text', false, false],
    ['VideoOff', 'Voice', false, true],
    ['Voice', 'Voice', false, true],
    ['VideoOn', 'Video', true, true],
    ['Video', 'Video', true, true],
    ['RealLife', 'RealLife', false, false],
    ['Telepathy', 'Telepathy', false, false],
  ])('%s reads as %s, video %s, spoken %s', (mode, copy, video, spoken) => {
    expect(modeCopy(mode)).toBe(copy);
    expect(isVideoMode(mode)).toBe(video);
    expect(isSpokenMode(mode)).toBe(spoken);
  });

  it('labels a mode by its copy word', () => {
    expect(modeLabelKey('VideoOff')).toBe('app.talk.modeVoice');
    expect(modeLabelKey('RealLife')).toBe('app.talk.modeRealLife');
  });
});
