import { useState } from 'react';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { errorLine } from '../foundation/transport';

// One service call of a screen at a time: its button shows busy, and a failure becomes the line
// under the form.
export function useScreenCall() {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const run = async (call: () => Promise<void>) => {
    if (busy) return;
    setBusy(true);
    setFailure(null);
    try {
      await call();
    } catch (error) {
      setFailure(errorLine(error, t));
    } finally {
      setBusy(false);
    }
  };
  return {
    busy,
    failure,
    run: (call: () => Promise<void>) => void run(call),
    clearFailure: () => setFailure(null),
  };
}
