import { TermEngineScreen } from '../../resonance/settings/EngineScreens';

export default function Screen() {
  return <TermEngineScreen kind="Interest" />;
}
