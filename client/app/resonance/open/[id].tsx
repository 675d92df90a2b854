import { useParams } from 'react-router';
import { ResonanceScreen } from '../../../resonance/open/ResonanceScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <ResonanceScreen key={id} id={id} />;
}
