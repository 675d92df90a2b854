import { Palette } from '../theme/tokens';

export type HomeRowKey = 'chat' | 'voice' | 'video' | 'vr' | 'real';

export interface HomeRow {
  key: HomeRowKey;
  dot: string;
  /** The address the row opens; none for the row that is never pressable. */
  address?: string;
  needsCalls?: boolean;
}

export const HOME_ROWS: readonly HomeRow[] = [
  { key: 'chat', dot: Palette.pine, address: '/talk/pick?mode=Text' },
  { key: 'voice', dot: Palette.cyan, address: '/talk/pick?mode=VideoOff', needsCalls: true },
  { key: 'video', dot: Palette.ultraviolet, address: '/talk/pick?mode=VideoOn', needsCalls: true },
  { key: 'vr', dot: Palette.magenta },
  { key: 'real', dot: Palette.amber, address: '/nearby' },
];

export interface RowState {
  pressable: boolean;
  opacity: number;
  /** The translation key of the row's second line. */
  note?: { key: string };
}

/** Calls need the service and the call provider; chat and meeting do not. */
export function rowState(
  row: HomeRow,
  offline: boolean,
  callsUnavailableReason: string | null,
): RowState {
  if (!row.address) return { pressable: false, opacity: 0.75, note: { key: 'app.connect.soon' } };
  if (row.needsCalls && (offline || callsUnavailableReason)) {
    return {
      pressable: false,
      opacity: 0.5,
      note: { key: callsUnavailableReason ?? 'app.connect.needsConnection' },
    };
  }
  return { pressable: true, opacity: 1 };
}
