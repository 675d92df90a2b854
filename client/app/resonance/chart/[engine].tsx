import { useParams } from 'react-router';
import { ChartScreen } from '../../../resonance/readings/ChartScreen';

export default function Screen() {
  const { engine = '' } = useParams();
  return <ChartScreen key={engine} engineKey={engine} />;
}
