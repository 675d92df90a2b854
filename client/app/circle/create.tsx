import { CreateCircleScreen } from '../../circles/CreateCircleScreen';

export default function Screen() {
  return <CreateCircleScreen />;
}
