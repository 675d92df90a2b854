import { useEffect, useState, type CSSProperties } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import {
  knownProviders,
  onSignInMemoryChange,
  rememberSignIn,
} from '../../foundation/session/signInMemory';
import { Icon } from '../../foundation/theme/icons';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { Colors } from '../../foundation/theme/tokens';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import type { WebSignInAccount } from '../api';
import { FailureLine } from '../FailureLine';
import { authProvider, providerLabel } from './authProviders';
import { cancelBrowserSignIn } from './desktopWaiter';
import { useOfferedProviders } from './offeredProviders';
import { providerErrorText, providerFailureText } from './providerFailure';
import { ProviderLogo } from './ProviderLogo';
import styles from './ProviderButtons.module.css';
import { signInWithProvider } from './signInWithProvider';

export interface ProviderLink {
  token: string;
  returnTo?: string;
  onAccount: (provider: string, account: WebSignInAccount) => void;
}

interface ProviderButtonsProps {
  onSignedIn?: () => void;
  compact?: boolean;
  rememberedFirst?: boolean;
  only?: string;
  exclude?: readonly string[];
  link?: ProviderLink;
}

function useKnownProviders(active: boolean): Set<string> {
  const [known, setKnown] = useState<Set<string>>(() => (active ? knownProviders() : new Set()));
  useEffect(() => {
    if (!active) return;
    return onSignInMemoryChange(() => setKnown(knownProviders()));
  }, [active]);
  return known;
}

// The buttons of the providers the service offers. Only one sign-in runs at a time.
export function ProviderButtons({
  onSignedIn,
  compact,
  rememberedFirst,
  only,
  exclude = [],
  link,
}: ProviderButtonsProps) {
  const { t, locale } = useTranslation();
  const { adoptAccount } = useAuth();
  const offered = useOfferedProviders();
  const known = useKnownProviders(Boolean(rememberedFirst && !link));
  const [running, setRunning] = useState<string | null>(null);
  const [waiting, setWaiting] = useState(false);
  const [failure, setFailure] = useState<{ provider: string; text: string } | null>(null);

  useEffect(() => cancelBrowserSignIn, []);

  const shown = offered.filter((id) => (only ? id === only : !exclude.includes(id)));
  const first = shown.filter((id) => known.has(id));
  const rest = shown.filter((id) => !known.has(id));

  const press = async (provider: string) => {
    setRunning(provider);
    setWaiting(false);
    setFailure(null);
    const fail = (text: string) => setFailure({ provider, text });
    try {
      const outcome = await signInWithProvider(provider, {
        locale,
        token: link?.token,
        returnTo: link?.returnTo,
        onWaitingForBrowser: () => setWaiting(true),
      });
      if (outcome.kind === 'failed') fail(providerFailureText(outcome.code, provider, t));
      if (outcome.kind !== 'account') return;
      if (link) return link.onAccount(provider, outcome.account);
      if (outcome.account.uniquePlayerId) {
        await rememberSignIn(outcome.account.uniquePlayerId, provider);
      }
      if (await adoptAccount(outcome.account)) onSignedIn?.();
      else fail(t('errors.noPlayer'));
    } catch (error) {
      fail(providerErrorText(error, provider, t));
    } finally {
      setRunning(null);
      setWaiting(false);
    }
  };

  const button = (provider: string, remembered: boolean) => (
    <div key={provider}>
      <ProviderButton
        provider={provider}
        remembered={remembered}
        busy={running === provider}
        dimmed={running !== null && running !== provider}
        onPress={() => void press(provider)}
      />
      {(failure?.provider === provider || (waiting && running === provider)) && (
        <div className={styles.below}>
          {waiting && running === provider && (
            <>
              <KSText variant="caption" tone="secondary">
                {t('connect.finishInBrowser')}
              </KSText>
              <KSLink label={t('connect.stopWaiting')} onPress={cancelBrowserSignIn} />
            </>
          )}
          {failure?.provider === provider && <FailureLine text={failure.text} tone="amber" />}
        </div>
      )}
    </div>
  );

  return (
    <div className={[styles.list, compact && styles.compact].filter(Boolean).join(' ')}>
      {first.map((id) => button(id, true))}
      {first.length > 0 && rest.length > 0 && (
        <KSText variant="caption" tone="secondary">
          {t('connect.otherProvidersNote')}
        </KSText>
      )}
      {rest.map((id) => button(id, false))}
    </div>
  );
}

interface ProviderButtonProps {
  provider: string;
  remembered: boolean;
  busy: boolean;
  dimmed: boolean;
  onPress: () => void;
}

function ProviderButton({ provider, remembered, busy, dimmed, onPress }: ProviderButtonProps) {
  const { t } = useTranslation();
  const look = authProvider(provider);
  const name = { provider: providerLabel(provider) };
  const label = t(`connect.${look.wording}`, name);
  const knownLabel = t(
    look.wording === 'signInWith' ? 'connect.signInWithKnown' : 'connect.continueWithKnown',
    name,
  );
  const style = {
    '--provider-fill': look.background,
    '--provider-border': look.border ?? look.background,
    '--provider-text': look.text,
    ...useTypeStyle('button'),
  } as CSSProperties;
  return (
    <button
      type="button"
      className={[styles.button, look.squareCorners && styles.square, dimmed && styles.dimmed]
        .filter(Boolean)
        .join(' ')}
      style={style}
      onClick={onPress}
      disabled={busy || dimmed}
      aria-busy={busy || undefined}
      aria-label={remembered ? knownLabel : undefined}
    >
      <span className={styles.logo}>
        <ProviderLogo id={provider} />
      </span>
      <span>{label}</span>
      {remembered && (
        <span className={styles.badge} style={{ color: Colors.success }} aria-hidden="true">
          <Icon name="checkCircle" size={18} />
        </span>
      )}
    </button>
  );
}
