import type { ReactNode } from 'react';
import { Colors, Radius, Spacing } from './tokens';
import { useTypeStyle } from './typeStyle';

/** The amber-bordered box of the offline banner and the demo-build notice, announced as an alert. */
export function AmberNotice({ children }: { children: ReactNode }) {
  return (
    <div
      role="alert"
      style={{
        ...useTypeStyle('caption'),
        border: `1px solid ${Colors.accent}`,
        borderRadius: Radius.md,
        padding: `${Spacing.two}px ${Spacing.three}px`,
        marginBottom: Spacing.three,
        color: Colors.accent,
      }}
    >
      {children}
    </div>
  );
}
