import { useTranslation } from '../foundation/i18n/I18nProvider';
import { Icon } from '../foundation/theme/icons';
import { KSText } from '../foundation/theme/KSText';
import { Colors, Spacing } from '../foundation/theme/tokens';
import {
  PASSWORD_MIN_LENGTH,
  PASSWORD_RULES,
  passwordRuleMet,
  passwordsMatch,
} from './credentials';

interface PasswordChecksProps {
  password: string;
  /** The repeat field's text, when the form has one: adds the "match" line. */
  repeat?: string;
}

// The password rules, each ticked off as the member types.
export function PasswordChecks({ password, repeat }: PasswordChecksProps) {
  const { t } = useTranslation();
  const lines: { id: string; met: boolean; text: string }[] = PASSWORD_RULES.map((rule) => ({
    id: rule,
    met: passwordRuleMet(rule, password),
    text: t(`app.account.passwordCheck.${rule}`, { count: PASSWORD_MIN_LENGTH }),
  }));
  if (repeat !== undefined) {
    lines.push({
      id: 'match',
      met: passwordsMatch(password, repeat),
      text: t('app.account.passwordCheck.match'),
    });
  }
  return (
    <ul style={{ listStyle: 'none', margin: 0, padding: 0, display: 'grid', gap: Spacing.one }}>
      {lines.map(({ id, met, text }) => (
        <li
          key={id}
          aria-label={`${text}, ${t(met ? 'app.account.passwordCheck.met' : 'app.account.passwordCheck.notMet')}`}
          style={{ display: 'flex', alignItems: 'center', gap: Spacing.two }}
        >
          <span
            aria-hidden="true"
            style={{ color: met ? Colors.success : Colors.danger, display: 'flex' }}
          >
            <Icon name={met ? 'check' : 'close'} size={16} />
          </span>
          <KSText variant="caption" tone={met ? 'primary' : 'secondary'}>
            {text}
          </KSText>
        </li>
      ))}
    </ul>
  );
}
