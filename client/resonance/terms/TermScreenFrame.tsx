import type { ReactNode } from 'react';
import { RefreshButton } from '../../foundation/navigation/ScreenRefresh';
import { HeaderActions } from '../../foundation/theme/Glass';
import { GroundScreen } from '../../foundation/theme/GroundScreen';
import { GroundScroll } from '../../foundation/theme/GroundScroll';
import { ScreenHeader } from '../../foundation/theme/ScreenHeader';
import styles from './terms.module.css';

interface FrameProps {
  title: string;
  caption?: string;
  /** False for a tab's own screen, which has nothing to go back to. */
  back?: boolean;
  /** More header actions after Refresh. */
  actions?: ReactNode;
  children: ReactNode;
}

// The ground, header and scrolling column of the term screens and the interests and skills
// screens, with Refresh in the header to run the screen's loads again.
export function TermScreenFrame({ title, caption, back, actions, children }: FrameProps) {
  const header = (
    <ScreenHeader
      title={title}
      caption={caption}
      back={back}
      fallbackHref="/resonance"
      action={
        <HeaderActions>
          <RefreshButton />
          {actions}
        </HeaderActions>
      }
    />
  );
  return (
    <GroundScreen header={header}>
      <GroundScroll>
        <main className={styles.screen}>{children}</main>
      </GroundScroll>
    </GroundScreen>
  );
}
