import { useTranslation } from './i18n/I18nProvider';
import { GroundScreen } from './theme/GroundScreen';
import { HeaderSpacer } from './theme/GroundScroll';
import { KSText } from './theme/KSText';

// The screen of a route whose feature has not been built yet: its title and nothing else.
export function PlaceholderScreen({ titleKey }: { titleKey: string }) {
  const { t } = useTranslation();
  return (
    <GroundScreen>
      <main>
        <HeaderSpacer />
        <KSText variant="title" as="h1">
          {t(titleKey)}
        </KSText>
      </main>
    </GroundScreen>
  );
}
