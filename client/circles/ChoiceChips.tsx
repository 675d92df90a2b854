import { useId } from 'react';
import conn from '../connections/connections.module.css';
import { KSText } from '../foundation/theme/KSText';
import { useTypeStyle } from '../foundation/theme/typeStyle';
import chips from '../resonance/settings/settings.module.css';

interface Choice<T extends string> {
  value: T;
  label: string;
}

interface ChoiceChipsProps<T extends string> {
  label: string;
  choices: readonly Choice<T>[];
  selected: T | null;
  onSelect(value: T): void;
  /** Under the chips: what the chosen one means. */
  hint?: string | null;
}

// One choice among a few, as a row of chips under its eyebrow.
export function ChoiceChips<T extends string>({
  label,
  choices,
  selected,
  onSelect,
  hint,
}: ChoiceChipsProps<T>) {
  const caption = useTypeStyle('caption');
  const id = useId();
  return (
    <div className={conn.column}>
      <span id={id}>
        <KSText variant="eyebrow" tone="secondary">
          {label}
        </KSText>
      </span>
      <div className={chips.chipRow} role="group" aria-labelledby={id}>
        {choices.map((choice) => (
          <button
            key={choice.value}
            type="button"
            className={chips.chip}
            style={caption}
            aria-pressed={choice.value === selected}
            onClick={() => onSelect(choice.value)}
          >
            {choice.label}
          </button>
        ))}
      </div>
      {hint && (
        <KSText variant="caption" tone="secondary">
          {hint}
        </KSText>
      )}
    </div>
  );
}
