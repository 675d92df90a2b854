// Talk modes and targets. The service also sends the older `Voice` and `Video` on past records,
// so every reader here treats them as `VideoOff` and `VideoOn`.
export const TALK_MODES = ['Text', 'VideoOff', 'VideoOn', 'RealLife', 'Voice', 'Video'] as const;
export type TalkMode = (typeof TALK_MODES)[number];

// The modes a conversation can be opened or switched in.
export type OpenMode = 'Text' | 'VideoOff' | 'VideoOn';

export const TALK_TARGET_KINDS = ['Connection', 'Circle', 'Introduction'] as const;
export type TalkTargetKind = (typeof TALK_TARGET_KINDS)[number];

// The word after "app.talk.mode" in a mode's label key.
export type ModeWord = 'Text' | 'Voice' | 'Video' | 'RealLife';

// Reads a mode from a route parameter or a notification; anything unknown opens the chat.
export function parseOpenMode(value: string | null | undefined): OpenMode {
  if (value === 'VideoOn' || value === 'Video') return 'VideoOn';
  if (value === 'VideoOff' || value === 'Voice') return 'VideoOff';
  return 'Text';
}

export function modeCopy(mode: 'VideoOff' | 'Voice'): 'Voice';
export function modeCopy(mode: 'VideoOn' | 'Video'): 'Video';
export function modeCopy(mode: string): string;
export function modeCopy(mode: string): string {
  if (mode === 'VideoOff' || mode === 'Voice') return 'Voice';
  if (mode === 'VideoOn' || mode === 'Video') return 'Video';
  return mode;
}

export const modeLabelKey = (mode: string) => `app.talk.mode${modeCopy(mode)}`;

export const isVideoMode = (mode: string) => mode === 'VideoOn' || mode === 'Video';

export const isSpokenMode = (mode: string) =>
  isVideoMode(mode) || mode === 'VideoOff' || mode === 'Voice';
