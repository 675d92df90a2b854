import { useNavigate } from 'react-router';
import { useTranslation } from '../i18n/I18nProvider';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { Spacing } from '../theme/tokens';

export function NotFoundScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <main
      style={{
        maxWidth: 800,
        margin: '0 auto',
        padding: `${Spacing.six}px ${Spacing.four}px`,
        display: 'flex',
        flexDirection: 'column',
        gap: Spacing.three,
        alignItems: 'flex-start',
      }}
    >
      <KSText variant="title" as="h1">
        {t('app.notFound.title')}
      </KSText>
      <KSText tone="secondary">{t('app.notFound.body')}</KSText>
      <KSButton
        label={t('app.errors.openConnect')}
        onPress={() => void navigate('/', { replace: true })}
      />
    </main>
  );
}
