import { useParams } from 'react-router';
import { ConnectionSettingsScreen } from '../../../connections/ConnectionSettingsScreen';

export default function Screen() {
  const { id = '' } = useParams();
  return <ConnectionSettingsScreen key={id} id={id} />;
}
