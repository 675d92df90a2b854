import { LaterEngineScreen } from '../../resonance/settings/EngineScreens';

export default function Screen() {
  return <LaterEngineScreen engineKey="Music" />;
}
