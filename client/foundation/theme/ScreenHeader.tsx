import type { ReactNode } from 'react';
import { BackButton } from './BackButton';
import { KSText } from './KSText';
import { Spacing } from './tokens';

interface HeaderBarProps {
  children: ReactNode;
  caption?: string;
}

/** The header's row (back button, title, actions) with an optional caption under it. */
export function HeaderBar({ children, caption }: HeaderBarProps) {
  return (
    <div>
      <div
        style={{
          display: 'flex',
          alignItems: 'flex-start',
          gap: Spacing.two,
          paddingBlock: Spacing.two,
        }}
      >
        {children}
      </div>
      {caption && (
        // Line breaks in a caption stand: a chart's summary is one line per value.
        <KSText variant="caption" tone="secondary" style={{ whiteSpace: 'pre-line' }}>
          {caption}
        </KSText>
      )}
    </div>
  );
}

/** The screen's title, filling the row and set a little lower to sit level with round buttons. */
export function HeaderTitle({ children }: { children: ReactNode }) {
  return (
    <KSText variant="title" as="h1" style={{ flex: 1, minWidth: 0, marginTop: 5 }}>
      {children}
    </KSText>
  );
}

interface ScreenHeaderProps {
  title: string;
  caption?: string;
  fallbackHref?: string;
  onBack?: () => void;
  /** Usually HeaderActions with IconButtons. */
  action?: ReactNode;
  back?: boolean;
}

export function ScreenHeader({
  title,
  caption,
  fallbackHref,
  onBack,
  action,
  back = true,
}: ScreenHeaderProps) {
  return (
    <HeaderBar caption={caption}>
      {back && <BackButton onPress={onBack} fallbackHref={fallbackHref} />}
      <HeaderTitle>{title}</HeaderTitle>
      {action}
    </HeaderBar>
  );
}
