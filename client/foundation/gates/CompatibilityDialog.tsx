import { useState } from 'react';
import { APP_VERSION } from '../buildInfo';
import { useTranslation } from '../i18n/I18nProvider';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { enterAnyway, type CompatibilityVerdict } from './compatibility';
import { GateActions, GateSheet } from './GateSheet';
import { inPlaceUpdater, openUpdatePage, updateLinksFor } from './updates';

type Verdict = NonNullable<CompatibilityVerdict>;

export function CompatibilityDialog({ verdict }: { verdict: Verdict }) {
  const { t } = useTranslation();
  const [updater] = useState(inPlaceUpdater);
  const [busy, setBusy] = useState(false);
  const [inPlaceFailure, setInPlaceFailure] = useState<string | null>(null);
  const [openFailed, setOpenFailed] = useState(false);
  const { backend } = verdict;
  const links = updateLinksFor(backend);

  const body =
    verdict.kind === 'blocked'
      ? t('app.compatibility.blockedBody', {
          app: APP_VERSION,
          required: `${backend.version} (${verdict.requires})`,
        })
      : t('app.compatibility.updateBody', { app: APP_VERSION, backend: backend.display });

  async function updateInPlace(run: () => Promise<void>) {
    setBusy(true);
    try {
      await run();
    } catch (error) {
      const message = error instanceof Error && error.message ? error.message : null;
      setInPlaceFailure(message ?? t('errors.generic'));
      setBusy(false);
    }
  }

  function openPage() {
    setOpenFailed(!openUpdatePage(links.primary) && !openUpdatePage(links.fallback));
  }

  const offersInPlace = updater !== null && inPlaceFailure === null;
  return (
    <GateSheet
      title={t(
        verdict.kind === 'blocked'
          ? 'app.compatibility.blockedTitle'
          : 'app.compatibility.updateTitle',
      )}
    >
      <KSText tone="secondary">{body}</KSText>
      {inPlaceFailure !== null && (
        <KSText tone="accent" style={{ whiteSpace: 'pre-line' }}>
          {`${t('app.compatibility.updateInPlaceFailed')}\n${inPlaceFailure}`}
        </KSText>
      )}
      {openFailed && (
        <KSText tone="accent">{t('app.compatibility.openFailed', { url: links.fallback })}</KSText>
      )}
      <GateActions>
        {offersInPlace ? (
          <KSButton
            label={t('app.compatibility.updateInPlace')}
            loading={busy}
            disabled={busy}
            onPress={() => void updateInPlace(updater.run)}
          />
        ) : (
          <KSButton label={t('app.compatibility.update')} onPress={openPage} />
        )}
        {verdict.kind === 'update' && (
          <KSButton
            variant="ghost"
            label={t('app.compatibility.enterAnyway')}
            disabled={busy}
            onPress={enterAnyway}
          />
        )}
      </GateActions>
    </GateSheet>
  );
}
