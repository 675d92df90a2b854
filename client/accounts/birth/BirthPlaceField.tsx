import { useId, useState, type KeyboardEvent } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import type { PlaceSuggestion } from '../../resonance/readings/records';
import styles from './birth.module.css';
import { usePlaceSearch } from './usePlaceSearch';

export const BIRTH_PLACE_MAX = 200;

interface BirthPlaceFieldProps {
  value: string;
  onChangeText: (text: string) => void;
  onPick: (place: PlaceSuggestion) => void;
  zone: string | null;
  locating: boolean;
  disabled?: boolean;
}

// The town of birth as a combobox: typed text, with the service's suggestions as a listbox that
// the arrow keys walk and Enter picks.
export function BirthPlaceField({
  value,
  onChangeText,
  onPick,
  zone,
  locating,
  disabled,
}: BirthPlaceFieldProps) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const listId = useId();
  const { suggestions, searching, pick } = usePlaceSearch({
    token,
    lang: locale,
    text: value,
    enabled: !disabled,
  });
  const [active, setActive] = useState(-1);
  const open = suggestions.length > 0;
  const current =
    open && active >= 0 ? suggestions[Math.min(active, suggestions.length - 1)] : null;

  const choose = (place: PlaceSuggestion) => {
    pick(place);
    setActive(-1);
    onPick(place);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (!open) return;
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (step !== undefined) {
      event.preventDefault();
      setActive((index) => (index + step + suggestions.length) % suggestions.length);
    } else if (event.key === 'Enter' && current) {
      event.preventDefault();
      choose(current);
    } else if (event.key === 'Escape') setActive(-1);
  };

  return (
    <div className={styles.place} aria-busy={searching}>
      <KSField
        label={t('app.account.birth.placeLabel')}
        placeholder={t('app.account.birth.placePlaceholder')}
        value={value}
        maxLength={BIRTH_PLACE_MAX}
        autoCorrect="off"
        autoCapitalize="words"
        spellCheck={false}
        autoComplete="off"
        disabled={disabled}
        role="combobox"
        aria-autocomplete="list"
        aria-expanded={open}
        aria-controls={listId}
        aria-activedescendant={current ? `${listId}-${suggestions.indexOf(current)}` : undefined}
        onKeyDown={onKeyDown}
        onChange={(event) => {
          setActive(-1);
          onChangeText(event.target.value);
        }}
      />
      {searching && !open && <Spinner color={Colors.primary} size={16} />}
      <ul id={listId} role="listbox" className={styles.suggestions} hidden={!open}>
        {suggestions.map((place, index) => (
          <li
            key={`${place.name} ${place.latitude} ${place.longitude}`}
            id={`${listId}-${index}`}
            role="option"
            aria-selected={place === current}
            className={styles.suggestion}
            onMouseDown={(event) => event.preventDefault()}
            onClick={() => choose(place)}
          >
            <KSText>{place.name}</KSText>
            <KSText variant="caption" tone="secondary">
              {place.timeZoneId}
            </KSText>
          </li>
        ))}
      </ul>
      <KSText variant="caption" tone="secondary">
        {t('app.account.birth.placeHint')}
      </KSText>
      {zone ? (
        <KSText variant="caption">{t('app.account.birth.zone', { zone })}</KSText>
      ) : (
        locating && <KSText variant="caption">{t('app.account.birthPlaceLocating')}</KSText>
      )}
    </div>
  );
}
