import type { CSSProperties } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { Colors, Radius, Spacing } from '../theme/tokens';

export interface FailureDetails {
  error: Error;
  address: string;
  componentStack?: string;
  version?: string;
}

interface FailureProps {
  details: FailureDetails;
  onOpenConnect: () => void;
}

function detailLines({ error, address, componentStack, version }: FailureDetails): string[] {
  return [`${version ?? ''}  ${address}`, error.message, error.stack, componentStack].filter(
    (line): line is string => Boolean(line),
  );
}

export function ScreenFailure({
  details,
  titleKey = 'app.errors.screenFailed',
  onOpenConnect,
}: FailureProps & { titleKey?: string }) {
  const { t } = useTranslation();
  return (
    <main style={styles.ground} role="alert">
      <div style={styles.card}>
        <KSText variant="heading" as="h1">
          {t(titleKey)}
        </KSText>
        <KSText variant="caption" tone="secondary">
          {t('app.errors.sendScreenshot')}
        </KSText>
        {/* Versions, addresses and stacks read left to right in every language. */}
        <div style={styles.details} dir="ltr" tabIndex={0} aria-label={t('app.errors.details')}>
          {detailLines(details).map((line, index) => (
            <pre key={index} style={styles.line}>
              {line}
            </pre>
          ))}
        </div>
        <KSButton label={t('app.errors.openConnect')} onPress={onOpenConnect} />
      </div>
    </main>
  );
}

// Drawn with nothing but plain elements: the texts stay English because the translations may be
// what failed.
export function BareScreenFailure({ details, onOpenConnect }: FailureProps) {
  return (
    <main style={bare.ground} role="alert" dir="ltr">
      <p style={bare.text}>This screen ran into a problem and stopped.</p>
      <p style={bare.text}>Please send us a screenshot of this.</p>
      {detailLines(details).map((line, index) => (
        <pre key={index} style={bare.line}>
          {line}
        </pre>
      ))}
      <button type="button" style={bare.button} onClick={onOpenConnect}>
        Open Connect
      </button>
    </main>
  );
}

const styles: Record<string, CSSProperties> = {
  ground: {
    minHeight: '100%',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    background: Colors.background,
    padding: Spacing.four,
    boxSizing: 'border-box',
  },
  card: {
    width: '100%',
    maxWidth: 560,
    background: Colors.surface,
    borderRadius: Radius.lg,
    padding: Spacing.four,
    display: 'flex',
    flexDirection: 'column',
    gap: Spacing.three,
    boxSizing: 'border-box',
  },
  details: {
    maxHeight: 220,
    overflow: 'auto',
    userSelect: 'text',
    background: Colors.fillSubtle,
    border: `1px solid ${Colors.line}`,
    borderRadius: Radius.md,
    padding: Spacing.two,
  },
  line: {
    margin: 0,
    whiteSpace: 'pre-wrap',
    wordBreak: 'break-word',
    fontSize: 11,
    lineHeight: '16px',
    color: Colors.textSecondary,
  },
};

const bare: Record<string, CSSProperties> = {
  ground: {
    minHeight: '100%',
    background: '#080410',
    padding: 24,
    display: 'flex',
    flexDirection: 'column',
    gap: 12,
    boxSizing: 'border-box',
  },
  text: { color: '#ffffff', fontSize: 14, margin: 0 },
  line: {
    color: '#bbbbbb',
    fontSize: 11,
    margin: 0,
    whiteSpace: 'pre-wrap',
    wordBreak: 'break-word',
  },
  button: {
    alignSelf: 'flex-start',
    color: '#ffffff',
    background: 'transparent',
    border: '1px solid #ffffff',
    borderRadius: 8,
    padding: '12px 16px',
    cursor: 'pointer',
  },
};
