import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { BirthDateField } from './BirthDateField';
import { isBirthDateText } from './birthRules';

interface BirthDateEditorProps {
  value: string;
  stored: string | null;
  onChange: (value: string) => void;
  onSave: () => void;
  busy: boolean;
  disabled: boolean;
}

export function BirthDateEditor({
  value,
  stored,
  onChange,
  onSave,
  busy,
  disabled,
}: BirthDateEditorProps) {
  const { t } = useTranslation();
  const valid = isBirthDateText(value);
  return (
    <>
      <BirthDateField
        label={t('app.account.birth.dateLabel')}
        placeholder={t('app.account.birth.datePlaceholder')}
        value={value}
        onChange={onChange}
        disabled={disabled}
        error={valid ? null : t('app.account.birthDateInvalid')}
      />
      {value !== '' && (
        <KSButton
          label={t('app.account.birth.save')}
          onPress={onSave}
          disabled={disabled || !valid || value === (stored ?? '')}
          loading={busy}
        />
      )}
    </>
  );
}
