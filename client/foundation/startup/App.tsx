import type { RouteObject } from 'react-router';
import { NavigatorGates } from '../gates/NavigatorGates';
import { Navigator } from '../navigation/Navigator';
import { AppProviders } from './AppProviders';
import { StartupGate } from './StartupGate';

export function App({ routes, fonts }: { routes: RouteObject[]; fonts: Promise<void> }) {
  return (
    <AppProviders>
      <StartupGate fonts={fonts}>
        <NavigatorGates>
          <Navigator routes={routes} />
        </NavigatorGates>
      </StartupGate>
    </AppProviders>
  );
}
