import { useEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import { GroundScreen } from '../foundation/theme/GroundScreen';
import { HeaderSpacer } from '../foundation/theme/GroundScroll';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors, Spacing } from '../foundation/theme/tokens';
import { errorLine } from '../foundation/transport';
import { completeWebSignIn } from './api';
import { parseCallback } from './providers/parseCallback';
import { takeLinkReturn } from './providers/signInWithProvider';

type CallbackState = { kind: 'finishing' } | { kind: 'failed'; reason: string };

// Where a provider sign-in in a plain browser comes back to: trades the code for the account.
export function AuthCallbackScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const location = useLocation();
  const { adoptAccount } = useAuth();
  const [state, setState] = useState<CallbackState>({ kind: 'finishing' });
  const started = useRef(false);
  const returnTo = useRef<string | null>(null);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    returnTo.current = takeLinkReturn();
    const { handoff, code, error } = parseCallback(location.search);
    // The code is single-use and secret: it does not stay in the history.
    void navigate(location.pathname, { replace: true });
    const fail = (reason: string) => setState({ kind: 'failed', reason });
    if (error) {
      return fail(
        error === 'email_exists' ? t('connect.emailExists') : `${t('connect.failed')} (${error})`,
      );
    }
    if (!handoff || !code) return fail(t('connect.failed'));
    completeWebSignIn(handoff, code)
      .then(adoptAccount)
      .then(
        (adopted) =>
          adopted
            ? void navigate(returnTo.current ?? '/', { replace: true })
            : fail(t('errors.noPlayer')),
        (failure: unknown) => fail(errorLine(failure, t)),
      );
  }, [adoptAccount, location, navigate, t]);

  return (
    <GroundScreen>
      <main style={{ display: 'flex', flexDirection: 'column', gap: Spacing.three }}>
        <HeaderSpacer />
        {state.kind === 'finishing' ? (
          <div role="status" style={{ display: 'flex', alignItems: 'center', gap: Spacing.two }}>
            <Spinner color={Colors.text} />
            <KSText>{t('connect.finishing')}</KSText>
          </div>
        ) : (
          <>
            <KSText variant="title" as="h1">
              {t('connect.failed')}
            </KSText>
            <KSText tone="secondary">{state.reason}</KSText>
            <KSButton
              label={t('common.continue')}
              onPress={() => void navigate(returnTo.current ?? '/', { replace: true })}
            />
          </>
        )}
      </main>
    </GroundScreen>
  );
}
