import { CirclesTabScreen } from '../../circles/CirclesTabScreen';

export default function Screen() {
  return <CirclesTabScreen />;
}
