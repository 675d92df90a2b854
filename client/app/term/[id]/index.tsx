import { TermScreen } from '../../../resonance/terms/TermScreen';

export default function Screen() {
  return <TermScreen />;
}
