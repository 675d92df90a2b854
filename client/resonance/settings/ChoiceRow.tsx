import { useState } from 'react';
import { ErrorLine } from '../terms/ErrorLine';
import { OptionList, type Option } from './OptionList';
import { RowHead } from './RowHead';
import styles from './settings.module.css';

interface ChoiceRowProps<T> {
  title: string;
  options: readonly Option<T>[];
  selected: T;
  onSelect(value: T): void;
  busy?: boolean;
  error?: string | null;
}

// One setting with a single choice, such as the resonance trigger.
export function ChoiceRow<T extends string>({
  title,
  options,
  selected,
  onSelect,
  busy,
  error,
}: ChoiceRowProps<T>) {
  const [open, setOpen] = useState(false);
  const label = options.find((option) => option.value === selected)?.label ?? selected;
  function choose(value: T) {
    setOpen(false);
    if (value !== selected) onSelect(value);
  }
  return (
    <div className={styles.stack}>
      <RowHead title={title} value={label} busy={busy} open={open} onToggle={() => setOpen(!open)}>
        <OptionList
          label={title}
          options={options}
          isChosen={(value) => value === selected}
          onPress={choose}
          disabled={busy}
        />
      </RowHead>
      <ErrorLine line={error} />
    </div>
  );
}
