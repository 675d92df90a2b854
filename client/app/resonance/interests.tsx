import { TermKindScreen } from '../../resonance/terms/TermKindScreen';

export default function Screen() {
  return <TermKindScreen kind="Interest" />;
}
