import { useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { errorLine } from '../../foundation/transport';

export interface OneAction<Name extends string> {
  running: Name | null;
  busy: boolean;
  errorOf(name: Name): string | null;
  run(name: Name, action: () => Promise<void>): Promise<boolean>;
}

// The actions of the term screen: linking a parent or a child, and the report.
export type TermScreenAction = OneAction<'parent' | 'child' | 'report'>;

// The actions of a term screen run one at a time; each keeps its own error line.
export function useOneAction<Name extends string>(): OneAction<Name> {
  const { t } = useTranslation();
  const [running, setRunning] = useState<Name | null>(null);
  const [failure, setFailure] = useState<{ name: Name; line: string } | null>(null);
  const busy = useRef(false);

  async function run(name: Name, action: () => Promise<void>): Promise<boolean> {
    if (busy.current) return false;
    busy.current = true;
    setRunning(name);
    setFailure(null);
    try {
      await action();
      return true;
    } catch (error) {
      setFailure({ name, line: errorLine(error, t) });
      return false;
    } finally {
      busy.current = false;
      setRunning(null);
    }
  }

  return {
    running,
    busy: running !== null,
    errorOf: (name: Name) => (failure?.name === name ? failure.line : null),
    run,
  };
}
