import type { CSSProperties } from 'react';
import { Colors } from '../../foundation/theme/tokens';

// The colours of identityScreens.module.css, from the tokens.
export const CARD_COLOURS = {
  '--ks-card-line': Colors.line,
  '--ks-card-fill': Colors.fillSubtle,
  '--ks-card-accent': Colors.primary,
} as CSSProperties;
