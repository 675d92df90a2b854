import type { ReactNode } from 'react';
import { GlassSurface } from '../../foundation/theme/Glass';
import { KSText } from '../../foundation/theme/KSText';
import { Spacing } from '../../foundation/theme/tokens';

// A short message in a card, with what to do next under it.
export function RecoveryCard({ text, children }: { text: string; children?: ReactNode }) {
  return (
    <GlassSurface>
      <div
        style={{
          display: 'flex',
          flexDirection: 'column',
          gap: Spacing.three,
          padding: Spacing.four,
        }}
      >
        <KSText>{text}</KSText>
        {children}
      </div>
    </GlassSurface>
  );
}
