import { useSearchParams } from 'react-router';
import { parseOpenMode, type TalkTargetKind } from '../../talk/modes';
import { ConversationScreen } from '../../talk/conversation/ConversationScreen';

const targetKind = (kind: string | null): TalkTargetKind =>
  kind === 'Circle' || kind === 'Introduction' ? kind : 'Connection';

export default function Screen() {
  const [params] = useSearchParams();
  const kind = targetKind(params.get('kind'));
  const id = params.get('id') ?? '';
  return (
    <ConversationScreen
      key={`${kind}/${id}`}
      kind={kind}
      targetId={id}
      initialMode={parseOpenMode(params.get('mode'))}
    />
  );
}
