import { CircleResonanceScreen } from '../../resonance/settings/CircleResonanceScreen';

export default function Screen() {
  return <CircleResonanceScreen />;
}
