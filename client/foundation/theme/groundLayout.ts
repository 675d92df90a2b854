import { createContext, useContext } from 'react';

export const HEADER_HEIGHT_UNTIL_MEASURED = 48;

/** Where a screen's content starts, below whatever lies over it. */
export const GroundOffsetContext = createContext(0);

export function useGroundOffset(): number {
  return useContext(GroundOffsetContext);
}
