// Addresses of the three term screens.
import { screenAddress } from '../../foundation/navigation/screenAddress';
import type { TermKind } from './records';
import { scopeParams, type Scope } from './scope';

export interface TermRef {
  id: string;
  name: string;
}

export type ChildrenView = 'own' | 'all';

export function termRoute(term: TermRef, kind: TermKind, scope: Scope): string {
  return screenAddress('/term/[id]', { id: term.id, name: term.name, kind, ...scopeParams(scope) });
}

export function termChildrenRoute(
  term: TermRef,
  view: ChildrenView,
  kind: TermKind,
  scope: Scope,
): string {
  return screenAddress('/term/[id]/children', {
    id: term.id,
    name: term.name,
    kind,
    view,
    ...scopeParams(scope),
  });
}

export function termSettingsRoute(term: TermRef): string {
  return screenAddress('/term/[id]/settings', { id: term.id, name: term.name });
}
