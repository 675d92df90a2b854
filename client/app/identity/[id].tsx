import { useParams } from 'react-router';
import { IdentityDetailScreen } from '../../resonance/identity/IdentityDetailScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <IdentityDetailScreen key={id} id={id} />;
}
