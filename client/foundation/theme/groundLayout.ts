import { createContext, useContext } from 'react';
import { Spacing } from './tokens';

export const HEADER_HEIGHT_UNTIL_MEASURED = 48;

/**
 * How far a screen's content starts from its top: below the shell chrome and the floating header,
 * with a gap of 16 under whatever lies over it; nothing when nothing does.
 */
export function contentOffset(chromeHeight: number, headerHeight: number | null): number {
  const above = chromeHeight + (headerHeight ?? 0);
  return above > 0 ? above + Spacing.three : 0;
}

export const GroundOffsetContext = createContext(0);

export function useGroundOffset(): number {
  return useContext(GroundOffsetContext);
}
