import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../foundation/theme/KeyboardSheet';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spacing } from '../foundation/theme/tokens';

interface EmailAsNameSheetProps {
  visible: boolean;
  onRetype: () => void;
  onKeep: () => void;
}

// Asked once per text when a name looks like an email address: people see the name first.
export function EmailAsNameSheet({ visible, onRetype, onKeep }: EmailAsNameSheetProps) {
  const { t } = useTranslation();
  return (
    <KeyboardSheet
      visible={visible}
      onRequestClose={onRetype}
      label={t('profile.emailAsNameTitle')}
    >
      <div style={{ display: 'flex', flexDirection: 'column', gap: Spacing.three }}>
        <KSText variant="heading" as="h2">
          {t('profile.emailAsNameTitle')}
        </KSText>
        <KSText tone="secondary">{t('profile.emailAsNameBody')}</KSText>
        <KSButton label={t('profile.emailAsNameRetype')} onPress={onRetype} />
        <KSButton
          variant="ghost"
          label={t('profile.emailAsNameKeep')}
          onPress={onKeep}
          labelLines={2}
        />
      </div>
    </KeyboardSheet>
  );
}
