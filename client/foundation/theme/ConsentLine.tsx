import type { MouseEvent } from 'react';
import { openInBrowser } from '../../shell';
import { useTranslation } from '../i18n/I18nProvider';
import { WebRoutes } from '../transport';
import { KSText } from './KSText';
import { withElements } from './placeholders';
import { Colors } from './tokens';

// "By continuing you agree to our Terms and Privacy Policy.", with the two names as links to the
// service's pages, opened in the system browser.
export function ConsentLine() {
  const { t } = useTranslation();
  const link = (url: string, label: string) => (
    <a
      href={url}
      style={{ color: Colors.link, textDecoration: 'none' }}
      onClick={(event: MouseEvent) => {
        event.preventDefault();
        openInBrowser(url);
      }}
    >
      {label}
    </a>
  );
  return (
    <KSText variant="caption" tone="secondary" center as="p">
      {withElements(t('consent.line'), {
        terms: link(WebRoutes.terms, t('consent.terms')),
        privacy: link(WebRoutes.privacy, t('consent.privacy')),
      })}
    </KSText>
  );
}
