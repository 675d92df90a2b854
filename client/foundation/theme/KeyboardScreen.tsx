import type { ComponentProps, ReactNode } from 'react';
import { GroundScreen } from './GroundScreen';
import { GroundScroll } from './GroundScroll';
import { Spacing } from './tokens';

type KeyboardScreenProps = Omit<ComponentProps<typeof GroundScreen>, 'footer'> & {
  footer?: ReactNode;
  children: ReactNode;
};

// A form screen: the fields scroll, the footer (usually the main button) stays in view below them.
export function KeyboardScreen({ footer, children, ...ground }: KeyboardScreenProps) {
  return (
    <GroundScreen
      {...ground}
      footer={
        footer && (
          <div
            style={{
              display: 'flex',
              flexDirection: 'column',
              gap: Spacing.three,
              paddingTop: Spacing.three,
              paddingBottom: Spacing.four,
            }}
          >
            {footer}
          </div>
        )
      }
    >
      <GroundScroll>
        <div
          style={{
            display: 'flex',
            flexDirection: 'column',
            gap: Spacing.four,
            paddingTop: Spacing.three,
            paddingBottom: Spacing.six,
          }}
        >
          {children}
        </div>
      </GroundScroll>
    </GroundScreen>
  );
}
