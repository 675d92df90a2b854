import { useParams } from 'react-router';
import { ConnectionScreen } from '../../../connections/ConnectionScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <ConnectionScreen key={id} id={id} />;
}
