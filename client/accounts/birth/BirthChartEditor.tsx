import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { BirthChart } from '../../foundation/session/accountStatus';
import { DateTimeField } from '../../foundation/theme/DateTimeField';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import type { PlaceSuggestion } from '../../resonance/readings/records';
import type { BirthChartInput } from './api';
import { BirthPlaceField } from './BirthPlaceField';
import { isBirthTimeText } from './birthRules';
import styles from './birth.module.css';

export interface ChartDraft {
  time: string;
  place: string;
  picked: PlaceSuggestion | null;
}

export const draftOf = (stored: BirthChart | null): ChartDraft => ({
  time: stored?.birthTimeLocal ?? '',
  place: stored?.birthPlace ?? '',
  picked: null,
});

// Coordinates and zone go only with the place they were picked for.
export function chartInput({ time, place, picked }: ChartDraft): BirthChartInput {
  const input: BirthChartInput = { birthTimeLocal: time.trim(), birthPlace: place.trim() };
  if (!picked) return input;
  const { latitude, longitude, timeZoneId } = picked;
  return { ...input, latitude, longitude, timeZoneId };
}

interface BirthChartEditorProps {
  draft: ChartDraft;
  stored: BirthChart | null;
  onChange: (draft: ChartDraft) => void;
  onSave: () => void;
  onCancel: () => void;
  busy: boolean;
  disabled: boolean;
}

export function BirthChartEditor({
  draft,
  stored,
  onChange,
  onSave,
  onCancel,
  busy,
  disabled,
}: BirthChartEditorProps) {
  const { t } = useTranslation();
  const storedPlace = stored?.birthPlace ?? '';
  const samePlace = draft.place.trim() === storedPlace.trim();
  const zone = draft.picked?.timeZoneId ?? (samePlace ? (stored?.timeZoneId ?? null) : null);
  const changed =
    draft.time !== (stored?.birthTimeLocal ?? '') || !samePlace || draft.picked !== null;

  return (
    <>
      <KSText tone="secondary">{t('app.account.matchingIntro')}</KSText>
      <DateTimeField
        mode="time"
        label={t('app.account.birth.timeLabel')}
        placeholder={t('app.account.birth.timePlaceholder')}
        value={draft.time}
        onChange={(time) => onChange({ ...draft, time })}
        disabled={disabled}
      />
      <KSText variant="caption" tone="secondary">
        {t('app.account.birthTimeHint')}
      </KSText>
      <BirthPlaceField
        value={draft.place}
        onChangeText={(place) =>
          onChange({
            ...draft,
            place,
            picked: draft.picked?.name.trim() === place.trim() ? draft.picked : null,
          })
        }
        onPick={(picked) => onChange({ ...draft, place: picked.name, picked })}
        zone={zone}
        locating={!!stored?.birthPlace && !stored.placeResolved && samePlace}
        disabled={disabled}
      />
      <div className={styles.row}>
        <KSButton
          label={t('app.account.birth.save')}
          onPress={onSave}
          disabled={disabled || !isBirthTimeText(draft.time) || !changed}
          loading={busy}
        />
        <KSButton
          label={t('app.account.matchingCancel')}
          variant="secondary"
          onPress={onCancel}
          disabled={busy}
        />
      </div>
    </>
  );
}
