import { KSText } from '../foundation/theme/KSText';
import { Colors } from '../foundation/theme/tokens';

// What went wrong, under a form; announced when it appears. Amber for a flow that can simply be
// tried again, the danger colour for a refusal of what was typed.
export function FailureLine({
  text,
  tone = 'danger',
}: {
  text: string | null;
  tone?: 'danger' | 'amber';
}) {
  if (!text) return null;
  return (
    <div role="alert">
      <KSText variant="caption" style={{ color: tone === 'amber' ? Colors.accent : Colors.danger }}>
        {text}
      </KSText>
    </div>
  );
}
