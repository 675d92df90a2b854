import { TermSettingsScreen } from '../../../resonance/terms/TermSettingsScreen';

export default function Screen() {
  return <TermSettingsScreen />;
}
