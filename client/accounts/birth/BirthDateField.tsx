import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { DateTimeField } from '../../foundation/theme/DateTimeField';

const OLDEST_YEARS = 130;

interface BirthDateFieldProps {
  label?: string;
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  disabled?: boolean;
  error?: string | null;
}

// A date of birth: from 1 January 130 years back up to today.
export function BirthDateField(props: BirthDateFieldProps) {
  const { t } = useTranslation();
  const today = new Date();
  return (
    <DateTimeField
      {...props}
      mode="date"
      minimumDate={new Date(today.getFullYear() - OLDEST_YEARS, 0, 1)}
      maximumDate={today}
      clearLabel={t('app.account.birthDateClear')}
    />
  );
}
