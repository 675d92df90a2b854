import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSLink } from '../../foundation/theme/KSLink';
import { isFollowableUrl } from '../../foundation/transport/followableUrl';
import { desktopShell, openInBrowser } from '../../shell';

// "Set up" for an engine set up on another site. The address comes from the service, so it is
// offered only when it is safe to follow, and it opens in the system browser, away from the app's
// session.
export function SetupLink({ url }: { url: string | null }) {
  const { t } = useTranslation();
  if (!url || !isFollowableUrl(url)) return null;
  return (
    <KSLink
      variant="body"
      label={t('app.resonance.setUp')}
      onPress={() => (desktopShell()?.openInBrowser ?? openInBrowser)(url)}
    />
  );
}
