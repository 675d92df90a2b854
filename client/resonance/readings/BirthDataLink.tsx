import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import styles from './readings.module.css';

// "Add your birth time and place in your account": the account page holds the birth data.
export function BirthDataLink() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <KSLink
      variant="body"
      label={t('app.readingView.addBirthData')}
      onPress={() => void navigate('/account')}
    />
  );
}

// What the birth-chart screens show while the charts lack their inputs.
export function BirthDataSetup() {
  const { t } = useTranslation();
  return (
    <div className={styles.group}>
      <KSText tone="hero" as="p">
        {t('app.resonance.missing.addBirthChart')}
      </KSText>
      <BirthDataLink />
    </div>
  );
}
