import { KSText } from '../../foundation/theme/KSText';

// A failure's line in the accent colour, announced as it appears; nothing without one.
export function ErrorLine({ line, center }: { line: string | null | undefined; center?: boolean }) {
  if (!line) return null;
  return (
    <KSText tone="accent" as="p" center={center}>
      <span role="alert">{line}</span>
    </KSText>
  );
}
