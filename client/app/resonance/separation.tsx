import { SeparationScreen } from '../../resonance/settings/SeparationScreen';

export default function Screen() {
  return <SeparationScreen />;
}
