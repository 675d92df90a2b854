import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { formatInstant } from '../../foundation/gates/dates';
import * as api from './api';
import { CARD_COLOURS } from './cardLook';
import styles from './identityScreens.module.css';
import { actionErrorLine } from './pictureError';
import { grantActionName, TrustedAdding } from './TrustedAdding';

interface Loaded {
  grants: api.AccessGrant[];
  periods: Record<string, number>;
}

// The members who may use an owned identity, and what the owner can do about each of them.
export function TrustedMembers({
  identityId,
  busyAction,
  runAction,
}: {
  identityId: string;
  busyAction: string | null;
  runAction: (name: string, action: () => Promise<void>) => Promise<boolean>;
}) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  const load = useCallback(async () => {
    if (!token) return null;
    const [grants, history] = await Promise.all([
      api.fetchIdentityAccess(token, identityId),
      api.fetchIdentityAccessHistory(token, identityId),
    ]);
    const periods: Record<string, number> = {};
    for (const entry of history) periods[entry.playerId] = (periods[entry.playerId] ?? 0) + 1;
    return { grants, periods };
  }, [token, identityId]);

  useEffect(() => {
    let live = true;
    load().then(
      (next) => live && next && setLoaded(next),
      (error: unknown) => live && setFailure(actionErrorLine(error, t)),
    );
    return () => {
      live = false;
    };
  }, [load, t]);

  async function act(name: string, call: (token: string) => Promise<void>) {
    if (!token) return;
    setFailure(null);
    try {
      await runAction(name, async () => {
        await call(token);
        const next = await load();
        if (next) setLoaded(next);
      });
    } catch (error) {
      setFailure(actionErrorLine(error, t));
    }
  }

  const date = (instant: string) => formatInstant(instant, locale, { dateStyle: 'medium' });

  return (
    <section className={styles.card} style={CARD_COLOURS}>
      <KSText variant="heading" as="h2">
        {t('app.identity.details.trustedTitle')}
      </KSText>
      <KSText variant="caption" tone="secondary">
        {t('app.identity.details.trustedBody')}
      </KSText>
      {!loaded && !failure && <Spinner color={Colors.textSecondary} />}
      {loaded?.grants.length === 0 && (
        <KSText tone="secondary">{t('app.identity.details.nobody')}</KSText>
      )}
      <ul className={styles.list}>
        {loaded?.grants.map((grant) => {
          const name = grant.member?.nickname ?? t('app.identity.details.member');
          const periods = loaded.periods[grant.playerId] ?? 0;
          const caption = [
            t(
              grant.kind === 'Employment'
                ? 'app.identity.details.employee'
                : 'app.identity.details.representative',
            ),
            grant.active
              ? t('app.identity.details.canUse')
              : t('app.identity.details.noLongerSince', {
                  date: date(grant.inactiveUtc ?? grant.grantedUtc),
                }),
            ...(periods > 1 ? [t('app.identity.details.periods', { count: periods })] : []),
          ].join(' · ');
          const key = (action: string) => `${action}:${grant.playerId}`;
          return (
            <li
              key={grant.playerId}
              className={[styles.row, !grant.active && styles.inactive].filter(Boolean).join(' ')}
            >
              <IdentityAvatar
                name={name}
                imageUrl={grant.member?.imageUrl}
                seed={grant.playerId}
                size={36}
              />
              <div className={styles.rowText}>
                <KSText variant="bodyStrong">{name}</KSText>
                <KSText variant="caption" tone="secondary">
                  {caption}
                </KSText>
                <div className={styles.actions}>
                  {grant.kind === 'Employment' && grant.active && (
                    <KSButton
                      compact
                      variant="secondary"
                      label={t('app.identity.details.endEmployment')}
                      loading={busyAction === key('end')}
                      disabled={busyAction !== null}
                      onPress={() =>
                        void act(key('end'), (tok) =>
                          api.setIdentityAccessInactive(tok, identityId, grant.playerId),
                        )
                      }
                    />
                  )}
                  {grant.kind === 'Employment' && !grant.active && (
                    <KSButton
                      compact
                      variant="secondary"
                      label={t('app.identity.details.rehire')}
                      loading={busyAction === key('rehire')}
                      disabled={busyAction !== null}
                      onPress={() =>
                        void act(key('rehire'), (tok) =>
                          api.reactivateIdentityAccess(tok, identityId, grant.playerId),
                        )
                      }
                    />
                  )}
                  <KSButton
                    compact
                    variant="ghost"
                    label={t('app.identity.details.takeBack')}
                    loading={busyAction === key('revoke')}
                    disabled={busyAction !== null}
                    onPress={() =>
                      void act(key('revoke'), (tok) =>
                        api.revokeIdentityAccess(tok, identityId, grant.playerId),
                      )
                    }
                  />
                </div>
              </div>
            </li>
          );
        })}
      </ul>
      {loaded && (
        <TrustedAdding
          grantedIds={new Set(loaded.grants.map((grant) => grant.playerId))}
          busyAction={busyAction}
          onGrant={(playerId, kind) =>
            void act(grantActionName(kind, playerId), (tok) =>
              api.grantIdentityAccess(tok, identityId, playerId, kind),
            )
          }
        />
      )}
      {failure && <KSText tone="accent">{failure}</KSText>}
    </section>
  );
}
