import type { RouteObject } from 'react-router';
import { useMacTitleBar } from '../../shell';
import { NavigatorGates } from '../gates/NavigatorGates';
import { Navigator } from '../navigation/Navigator';
import { AppProviders } from './AppProviders';
import { StartupGate } from './StartupGate';

export function App({ routes, fonts }: { routes: RouteObject[]; fonts: Promise<void> }) {
  // The macOS host draws no title bar of its own: the page's top strip drags and maximises.
  useMacTitleBar();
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
