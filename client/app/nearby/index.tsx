import { NearbyScreen } from '../../nearby/NearbyScreen';

export default function Screen() {
  return <NearbyScreen />;
}
