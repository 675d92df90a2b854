import { Fragment } from 'react';
import { KSText } from '../../foundation/theme/KSText';
import type { TypeVariant } from '../../foundation/theme/tokens';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import { Colors } from '../../foundation/theme/tokens';

interface TermNameProps {
  name: string;
  count?: number;
  note?: string | null;
  variant?: TypeVariant;
}

// "psytrance (12) - inherited": the count only when somebody carries the term.
export function TermName({ name, count = 0, note, variant = 'bodyStrong' }: TermNameProps) {
  const caption = useTypeStyle('caption');
  return (
    <KSText variant={variant}>
      <bdi>{name}</bdi>
      {count > 0 && ` (${count})`}
      {note && <span style={{ ...caption, color: Colors.textSecondary }}>{` - ${note}`}</span>}
    </KSText>
  );
}

// Small facts beside a name ("boulder · 3 below"); nothing when none is set.
export function TermAside({ parts }: { parts: readonly (string | null | false | undefined)[] }) {
  const shown = parts.filter((part): part is string => Boolean(part));
  if (shown.length === 0) return null;
  return (
    <KSText variant="caption" tone="secondary">
      {shown.map((part, index) => (
        <Fragment key={index}>
          {index > 0 && ' · '}
          <bdi>{part}</bdi>
        </Fragment>
      ))}
    </KSText>
  );
}

// The English name beside a name, when it says something the name does not.
export function englishAside(name: string, englishName: string): string | null {
  return englishName && englishName !== name ? englishName : null;
}
