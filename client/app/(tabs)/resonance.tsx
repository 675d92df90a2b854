import { ResonanceTabScreen } from '../../resonance/settings/ResonanceTabScreen';

export default function Screen() {
  return <ResonanceTabScreen />;
}
