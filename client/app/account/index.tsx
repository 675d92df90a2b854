import { AccountScreen } from '../../accounts/AccountScreen';

export default function Screen() {
  return <AccountScreen />;
}
