import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { OptionList, type Option } from '../resonance/settings/OptionList';
import settings from '../resonance/settings/settings.module.css';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import styles from './connections.module.css';

interface ChoiceListProps<T> {
  title: string;
  options: readonly Option<T>[];
  selected: T;
  onSelect(value: T): void;
  busy: boolean; // this row's save runs
  disabled: boolean; // some save runs
  error: string | null;
}

// A setting with a few levels, all in sight, and the failure of its last save under it.
export function ChoiceList<T extends string>({
  title,
  options,
  selected,
  onSelect,
  busy,
  disabled,
  error,
}: ChoiceListProps<T>) {
  return (
    <div className={settings.stack}>
      <div className={settings.row} aria-busy={busy || undefined}>
        <div className={styles.choiceTitle}>
          <KSText variant="bodyStrong">{title}</KSText>
          {busy && <Spinner color={Colors.textSecondary} />}
        </div>
        <OptionList
          label={title}
          options={options}
          isChosen={(value) => value === selected}
          onPress={(value) => value !== selected && onSelect(value)}
          disabled={disabled}
        />
      </div>
      <ErrorLine line={error} />
    </div>
  );
}
