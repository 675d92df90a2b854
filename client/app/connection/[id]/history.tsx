import { useParams } from 'react-router';
import { IdentityHistoryScreen } from '../../../connections/IdentityHistoryScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <IdentityHistoryScreen key={id} id={id} />;
}
