import { useParams, useSearchParams } from 'react-router';
import { useAuth } from '../../foundation/session/AuthProvider';
import { termKindOf } from './records';
import { parseScope } from './scope';

// What a term screen's address says: the id in the path, the rest in the query string.
export function useTermParams() {
  const { id = '' } = useParams();
  const [query] = useSearchParams();
  const { playerId } = useAuth();
  const params = Object.fromEntries(query);
  return {
    id,
    name: params.name ?? '',
    kind: termKindOf(params.kind),
    view: params.view,
    scope: parseScope(params, playerId ?? ''),
  };
}
