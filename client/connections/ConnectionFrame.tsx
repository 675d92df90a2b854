import type { ReactNode } from 'react';
import { HeaderActions } from '../foundation/theme/Glass';
import { GroundScreen } from '../foundation/theme/GroundScreen';
import { GroundScroll } from '../foundation/theme/GroundScroll';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import terms from '../resonance/terms/terms.module.css';

interface FrameProps {
  title: string;
  caption?: string;
  /** Where back goes without a screen to return to; no back button without one (the tab). */
  fallbackHref?: string;
  actions?: ReactNode;
  children: ReactNode;
}

// The ground, header and scrolling column of the connections screens.
export function ConnectionFrame({ title, caption, fallbackHref, actions, children }: FrameProps) {
  const header = (
    <ScreenHeader
      title={title}
      caption={caption}
      back={fallbackHref !== undefined}
      fallbackHref={fallbackHref}
      action={actions && <HeaderActions>{actions}</HeaderActions>}
    />
  );
  return (
    <GroundScreen header={header}>
      <GroundScroll>
        <main className={terms.screen}>{children}</main>
      </GroundScroll>
    </GroundScreen>
  );
}
