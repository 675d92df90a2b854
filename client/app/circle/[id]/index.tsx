import { useParams } from 'react-router';
import { CircleScreen } from '../../../circles/CircleScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <CircleScreen key={id} id={id} />;
}
