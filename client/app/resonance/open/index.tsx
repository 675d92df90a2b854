import { OpenResonancesScreen } from '../../../resonance/open/OpenResonancesScreen';

export default function Screen() {
  return <OpenResonancesScreen />;
}
