import { createContext, useContext, useState, type ReactNode } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import { IconButton } from '../theme/IconButton';

// A screen's "Refresh": every load its parts run through useScreenFocus runs again. Desktop has no
// pull-to-refresh, so screens that load on focus offer this button in their header instead.
export interface RefreshSignal {
  subscribe(listener: () => void): () => void;
  refresh(): void;
}

function makeSignal(): RefreshSignal {
  const listeners = new Set<() => void>();
  return {
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    refresh() {
      for (const listener of [...listeners]) listener();
    },
  };
}

export const ScreenRefreshContext = createContext<RefreshSignal | null>(null);

export function ScreenRefresh({ children }: { children: ReactNode }) {
  const [signal] = useState(makeSignal);
  return <ScreenRefreshContext.Provider value={signal}>{children}</ScreenRefreshContext.Provider>;
}

export function RefreshButton() {
  const { t } = useTranslation();
  const signal = useContext(ScreenRefreshContext);
  return (
    <IconButton
      icon="refresh"
      label={t('common.refresh')}
      disabled={!signal}
      onPress={() => signal?.refresh()}
    />
  );
}
