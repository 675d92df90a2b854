import { BirthChartScreen } from '../../resonance/readings/BirthChartScreen';

export default function Screen() {
  return <BirthChartScreen />;
}
