import { useSearchParams } from 'react-router';
import { ExternalEngineScreen } from '../../resonance/settings/EngineScreens';

export default function Screen() {
  const [query] = useSearchParams();
  const key = query.get('key') ?? '';
  return <ExternalEngineScreen key={key} engineKey={key} />;
}
