import { ResonanceSettingsScreen } from '../../resonance/settings/ResonanceSettingsScreen';

export default function Screen() {
  return <ResonanceSettingsScreen />;
}
