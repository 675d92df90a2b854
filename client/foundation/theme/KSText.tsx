import type { CSSProperties, ReactNode } from 'react';
import { TextTones, type TextTone, type TypeVariant } from './tokens';
import { useTypeStyle } from './typeStyle';

interface KSTextProps {
  variant?: TypeVariant;
  tone?: TextTone;
  center?: boolean;
  as?: 'span' | 'p' | 'h1' | 'h2' | 'h3' | 'div';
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
  const Tag = as ?? 'span';
  return (
    <Tag
      style={{
        display: 'block',
        margin: 0,
        ...useTypeStyle(variant),
        color: TextTones[tone],
        textAlign: center ? 'center' : 'start',
        ...style,
      }}
    >
      {children}
    </Tag>
  );
}
