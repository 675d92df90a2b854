import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IconButton } from '../../foundation/theme/IconButton';

// The header's help button of a resonance screen, opening its help topic.
export function HelpButton({ topic }: { topic: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <IconButton
      icon="help"
      label={t('app.resonance.screen.help')}
      onPress={() => void navigate(`/help/${topic}`)}
    />
  );
}
