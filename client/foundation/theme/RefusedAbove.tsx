import { useTranslation } from '../i18n/I18nProvider';
import { KSText } from './KSText';

// Under a form whose field was refused, so a member who looks at the button learns why.
export function RefusedAbove({ show }: { show: boolean }) {
  const { t } = useTranslation();
  if (!show) return null;
  return (
    <div role="alert">
      <KSText variant="caption" tone="accent">
        {t('errors.fieldAbove')}
      </KSText>
    </div>
  );
}
