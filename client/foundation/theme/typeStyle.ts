import type { CSSProperties } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import {
  FontWeights,
  Type,
  fontFamilyFor,
  isCursiveScript,
  type FontWeight,
  type TypeVariant,
} from './tokens';

// Where Poppins has no glyph, or the locale's script uses the platform's font, the system draws it.
const SYSTEM_FONTS = 'system-ui, sans-serif';

/** The CSS font family and weight of a Poppins weight in a locale. */
export function fontStyle(weight: FontWeight, locale: string): CSSProperties {
  const face = fontFamilyFor(weight, locale);
  return {
    fontFamily: face ? `"${face}", ${SYSTEM_FONTS}` : SYSTEM_FONTS,
    fontWeight: FontWeights[weight],
  };
}

/** A variant of the type scale as CSS for the locale in use. */
export function typeStyle(variant: TypeVariant, locale: string): CSSProperties {
  const type = Type[variant];
  return {
    ...fontStyle(type.weight, locale),
    fontSize: type.size,
    lineHeight: `${type.lineHeight}px`,
    letterSpacing: isCursiveScript(locale) ? 0 : type.letterSpacing,
    textTransform: 'upperCase' in type ? 'uppercase' : undefined,
  };
}

export function useTypeStyle(variant: TypeVariant): CSSProperties {
  return typeStyle(variant, useTranslation().locale);
}
