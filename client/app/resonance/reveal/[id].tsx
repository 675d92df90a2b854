import { useParams } from 'react-router';
import { RevealScreen } from '../../../resonance/open/RevealScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <RevealScreen key={id} id={id} />;
}
