import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spacing } from '../foundation/theme/tokens';

interface PhoneChannelButtonsProps {
  caption: string;
  onSend: (channel: 'sms' | 'whatsapp') => void;
  busy: boolean;
}

// "Send a code …" with "… by SMS" and "… on WhatsApp".
export function PhoneChannelButtons({ caption, onSend, busy }: PhoneChannelButtonsProps) {
  const { t } = useTranslation();
  return (
    <div style={{ display: 'flex', flexDirection: 'column', gap: Spacing.two }}>
      <KSText variant="caption" tone="secondary">
        {caption}
      </KSText>
      <div style={{ display: 'flex', gap: Spacing.two, flexWrap: 'wrap' }}>
        <KSButton
          compact
          variant="secondary"
          label={t('app.account.phoneBySms')}
          onPress={() => onSend('sms')}
          disabled={busy}
        />
        <KSButton
          compact
          variant="secondary"
          label={t('app.account.phoneOnWhatsApp')}
          onPress={() => onSend('whatsapp')}
          disabled={busy}
        />
      </div>
    </div>
  );
}
