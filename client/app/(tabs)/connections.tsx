import { ConnectionsTabScreen } from '../../connections/ConnectionsTabScreen';

export default function Screen() {
  return <ConnectionsTabScreen />;
}
