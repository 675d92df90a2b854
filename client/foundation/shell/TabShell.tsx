import { useLayoutEffect, useRef, useState } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router';
import { useTranslation } from '../i18n/I18nProvider';
import { initialsOf } from '../theme/avatar';
import { KSText } from '../theme/KSText';
import { Colors, Spacing } from '../theme/tokens';
import { useWindowControlsClearance } from '../theme/windowControls';
import { tabBadgeCount } from './badges';
import {
  useBondLow,
  useIdentityNeedsSetup,
  useJoinFeeds,
  useSelectedIdentityName,
  useUnreadCounts,
} from './feeds';
import { useJoinLinkWatchers } from './joinWatchers';
import { DEFAULT_SHELL_CHROME_HEIGHT, ShellChromeProvider } from './ShellChrome';
import styles from './TabShell.module.css';
import { TABS, tabOf, type TabKey } from './tabs';

export const PRODUCT_NAME = 'Kestrine';

// The frame of the five main sections: a bar over the content with the product name and the tabs.
export function TabShell() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const current = tabOf(pathname);
  const [barRef, chromeHeight] = useMeasuredHeight();
  const badges = useTabBadges();
  const labels = useTabLabels();
  const windowControls = useWindowControlsClearance();

  useJoinLinkWatchers(useJoinFeeds(), (address) => void navigate(address));

  return (
    <>
      <header className={styles.bar} ref={barRef}>
        <div
          className={styles.row}
          style={{ paddingLeft: windowControls ? Spacing.four + windowControls : undefined }}
        >
          <KSText variant="eyebrow" tone="hero">
            {PRODUCT_NAME}
          </KSText>
          <nav className={styles.group} role="tablist" aria-label={t('app.tabs.label')}>
            {TABS.map((tab) => {
              const selected = tab.key === current;
              const badge = badges[tab.key];
              return (
                <button
                  key={tab.key}
                  type="button"
                  role="tab"
                  aria-selected={selected}
                  aria-label={labels[tab.key]}
                  title={labels[tab.key]}
                  className={styles.tab}
                  onClick={() => {
                    if (pathname !== tab.address) void navigate(tab.address, { replace: true });
                  }}
                >
                  {tab.icon(selected ? Colors.text : Colors.textSecondary)}
                  {badge === 'dot' && <span className={styles.dot} aria-hidden="true" />}
                  {typeof badge === 'number' && (
                    <span className={styles.count} aria-hidden="true">
                      {tabBadgeCount(badge)}
                    </span>
                  )}
                </button>
              );
            })}
          </nav>
        </div>
      </header>
      <ShellChromeProvider value={chromeHeight}>
        <Outlet />
      </ShellChromeProvider>
    </>
  );
}

type Badge = 'dot' | number | null;

function useTabBadges(): Record<TabKey, Badge> {
  const unread = useUnreadCounts();
  const needsSetup = useIdentityNeedsSetup();
  const bondLow = useBondLow();
  return {
    connect: unread.total > 0 ? unread.total : null,
    connections: null,
    resonance: null,
    circles: null,
    identity: needsSetup || bondLow ? 'dot' : null,
  };
}

// The identity tab shows the avatar of the identity in use: its name carries the initials the
// avatar shows (what voice control users say to press it) and whose they are.
function useTabLabels(): Record<TabKey, string> {
  const { t } = useTranslation();
  const identity = useSelectedIdentityName();
  const labels = Object.fromEntries(TABS.map((tab) => [tab.key, t(tab.labelKey)]));
  if (identity)
    labels.identity = t('app.tabs.identityAs', { initials: initialsOf(identity), name: identity });
  return labels as Record<TabKey, string>;
}

function useMeasuredHeight() {
  const ref = useRef<HTMLElement>(null);
  const [value, setValue] = useState(DEFAULT_SHELL_CHROME_HEIGHT);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setValue(element.getBoundingClientRect().height));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return [ref, value] as const;
}
