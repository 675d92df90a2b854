import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSField } from '../foundation/theme/KSField';
import { PasswordChecks } from './PasswordChecks';

interface NewPasswordFieldsProps {
  password: string;
  repeat: string;
  onPassword: (value: string) => void;
  onRepeat: (value: string) => void;
}

// A new password, its checks and its repeat.
export function NewPasswordFields({
  password,
  repeat,
  onPassword,
  onRepeat,
}: NewPasswordFieldsProps) {
  const { t } = useTranslation();
  return (
    <>
      <KSField
        label={t('app.account.newPassword')}
        secureTextEntry
        autoComplete="new-password"
        value={password}
        onChange={(event) => onPassword(event.target.value)}
      />
      <PasswordChecks password={password} repeat={repeat} />
      <KSField
        label={t('app.account.repeatPassword')}
        secureTextEntry
        autoComplete="new-password"
        value={repeat}
        onChange={(event) => onRepeat(event.target.value)}
      />
    </>
  );
}
