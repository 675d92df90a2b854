import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { LanguageMarquee } from '../foundation/i18n/LanguageMarquee';
import { bondColour } from '../foundation/logo/bondColour';
import { KSLogo } from '../foundation/logo/KSLogo';
import {
  useAmbientHeartbeat,
  useDeviceArousal,
  useValence,
  useValenceLevel,
} from '../foundation/organism/hooks';
import { useStartupWelcome } from '../foundation/session/StartupWelcomeProvider';
import { GroundScreen } from '../foundation/theme/GroundScreen';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Palette } from '../foundation/theme/tokens';
import { needsVerifiedSignup } from './drafts/SignupDraftProvider';
import { prefetchOfferedProviders } from './providers/offeredProviders';
import { createTapTempo } from './tapTempo';
import styles from './WelcomeScreen.module.css';

const COLOUR_STEP = 0.02;

function prefersReducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

function useWindowSize() {
  const read = () => `${window.innerWidth}x${window.innerHeight}`;
  const size = useSyncExternalStore((notify) => {
    window.addEventListener('resize', notify);
    return () => window.removeEventListener('resize', notify);
  }, read);
  const [width, height] = size.split('x').map(Number) as [number, number];
  return { width, height };
}

/** The button colour follows the bond, but only for changes a member could see. */
function useSteppedValence(): number {
  const level = useValenceLevel();
  const [shown, setShown] = useState(level);
  if (Math.abs(level - shown) >= COLOUR_STEP) setShown(level);
  return shown;
}

function reloadForDirection() {
  try {
    window.location.reload();
  } catch {
    console.warn('[i18n] the new text direction applies from the next start');
  }
}

// The first screen: the living logo to play with, what Kestrine is for, and the way in.
export function WelcomeScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const { dismiss } = useStartupWelcome();
  const [reduced] = useState(prefersReducedMotion);
  const tempo = useMemo(() => createTapTempo({ reducedMotion: reduced }), [reduced]);
  const valence = useSteppedValence();
  const { width, height } = useWindowSize();
  const wide = width >= 1.4 * height;
  const scale = Math.min(1, Math.max(0.62, height / 3 / 228));

  useAmbientHeartbeat(true);
  useDeviceArousal(!reduced);
  useValence();
  useEffect(prefetchOfferedProviders, []);

  const letsGo = () => {
    if (pathname === '/welcome') dismiss();
    else void navigate(needsVerifiedSignup() ? '/onboarding/sign-up' : '/onboarding/profile');
  };

  return (
    <GroundScreen plain>
      <div className={`${styles.screen} ${wide ? styles.wide : ''}`}>
        <div className={styles.marquee}>
          <LanguageMarquee
            onChange={(_code, needsRestart) => needsRestart && reloadForDirection()}
          />
        </div>
        <div className={styles.content}>
          <div className={styles.logo}>
            <KSLogo animated={!reduced} onPress={() => tempo.tap(performance.now())} />
          </div>
          <div className={styles.row}>
            <div
              className={styles.words}
              style={wide ? { transform: `scale(${scale})` } : undefined}
            >
              <KSText variant="display" as="h1" center={!wide}>
                {t('welcome.title')}
              </KSText>
              <div
                className={styles.presence}
                style={wide ? { transform: `scale(${Math.max(scale, 0.85) / scale})` } : undefined}
              >
                <KSText tone="secondary" center={!wide}>
                  {t('welcome.presence')}
                </KSText>
              </div>
            </div>
            <div className={styles.cta}>
              <KSButton
                label={t('welcome.cta')}
                onPress={letsGo}
                color={bondColour(valence, Palette.magenta)}
              />
            </div>
          </div>
        </div>
      </div>
    </GroundScreen>
  );
}
