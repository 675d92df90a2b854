import { useShellChromeHeight } from './shell/ShellChrome';
import { useTranslation } from './i18n/I18nProvider';
import { KSText } from './theme/KSText';
import { Spacing } from './theme/tokens';

// The screen of a route whose feature has not been built yet: its title and nothing else.
export function PlaceholderScreen({ titleKey }: { titleKey: string }) {
  const { t } = useTranslation();
  const chromeHeight = useShellChromeHeight();
  return (
    <main
      style={{
        maxWidth: 800,
        margin: '0 auto',
        padding: `${chromeHeight + Spacing.three}px ${Spacing.four}px`,
      }}
    >
      <KSText variant="title" as="h1">
        {t(titleKey)}
      </KSText>
    </main>
  );
}
