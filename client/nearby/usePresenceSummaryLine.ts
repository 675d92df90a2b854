// The Connect tab's presence line, translated; null where the presence store is not mounted.
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useOptionalPresence } from './PresenceProvider';
import { presenceSummary, type PresenceTone } from './presenceSummary';

export function usePresenceSummaryLine(): { line: string; tone: PresenceTone } | null {
  const { t } = useTranslation();
  const presence = useOptionalPresence();
  if (!presence) return null;
  const { key, values, tone } = presenceSummary(presence);
  return { line: t(key, values), tone };
}
