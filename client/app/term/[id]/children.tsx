import { TermChildrenScreen } from '../../../resonance/terms/TermChildrenScreen';

export default function Screen() {
  return <TermChildrenScreen />;
}
