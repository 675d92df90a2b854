import { NearbySettingsScreen } from '../../nearby/NearbySettingsScreen';

export default function Screen() {
  return <NearbySettingsScreen />;
}
