import { KSText } from '../../foundation/theme/KSText';

// A failure's line in the accent colour, announced as it appears; nothing without one.
export function ErrorLine({ line }: { line: string | null | undefined }) {
  if (!line) return null;
  return (
    <KSText tone="accent" as="p">
      <span role="alert">{line}</span>
    </KSText>
  );
}
