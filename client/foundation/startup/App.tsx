import type { RouteObject } from 'react-router';
import { Navigator } from '../navigation/Navigator';
import { AppProviders } from './AppProviders';
import { StartupGate } from './StartupGate';

export function App({ routes, fonts }: { routes: RouteObject[]; fonts: Promise<void> }) {
  return (
    <AppProviders>
      <StartupGate fonts={fonts}>
        <Navigator routes={routes} />
      </StartupGate>
    </AppProviders>
  );
}
