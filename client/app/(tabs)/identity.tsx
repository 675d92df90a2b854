import { IdentityTabScreen } from '../../resonance/identity/IdentityTabScreen';

export default function Screen() {
  return <IdentityTabScreen />;
}
