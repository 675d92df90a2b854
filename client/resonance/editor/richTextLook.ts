import type { CSSProperties } from 'react';
import { Colors } from '../../foundation/theme/tokens';

// The colours of richText.module.css, from the tokens.
export const RICH_TEXT_COLOURS = {
  '--ks-rich-text': Colors.text,
  '--ks-rich-secondary': Colors.textSecondary,
  '--ks-rich-link': Colors.link,
  '--ks-rich-line': Colors.line,
} as CSSProperties;
