import type { CSSProperties, ReactNode } from 'react';
import { TextTones, Type, FontWeights, type TextTone, type TypeVariant } from './tokens';

interface KSTextProps {
  variant?: TypeVariant;
  tone?: TextTone;
  center?: boolean;
  as?: 'span' | 'p' | 'h1' | 'h2' | 'div';
  style?: CSSProperties;
  children: ReactNode;
}

// Screens draw their text with this, so type and colour always come from the tokens.
export function KSText({
  variant = 'body',
  tone = 'primary',
  center,
  as,
  style,
  children,
}: KSTextProps) {
  const type = Type[variant];
  const Tag = as ?? 'span';
  return (
    <Tag
      style={{
        display: 'block',
        margin: 0,
        fontFamily: 'Poppins, system-ui, sans-serif',
        fontWeight: FontWeights[type.weight],
        fontSize: type.size,
        lineHeight: `${type.lineHeight}px`,
        letterSpacing: type.letterSpacing,
        textTransform: 'upperCase' in type ? 'uppercase' : undefined,
        color: TextTones[tone],
        textAlign: center ? 'center' : 'start',
        ...style,
      }}
    >
      {children}
    </Tag>
  );
}
