import { PlaceholderScreen } from '../../foundation/PlaceholderScreen';

export default function Screen() {
  return <PlaceholderScreen titleKey="app.tabs.connections" />;
}
