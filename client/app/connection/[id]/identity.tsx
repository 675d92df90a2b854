import { useParams } from 'react-router';
import { PresentedIdentityScreen } from '../../../connections/PresentedIdentityScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <PresentedIdentityScreen key={id} id={id} />;
}
