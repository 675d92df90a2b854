// The service calls of the term taxonomy and of a scope's term list. `locale` is always the
// interface language.
import type { ModerationReason } from '../../foundation/gates/reasons';
import { apiPath, request, withQuery, type ApiPath } from '../../foundation/transport';
import {
  toOptimizeResult,
  toScopeTerms,
  toTerm,
  toTermSummaries,
  type OptimizeResult,
  type ScopeTerms,
  type Term,
  type TermKind,
  type TermSummary,
  type WriteEntry,
} from './records';
import type { Scope } from './scope';

type Raw = Record<string, unknown>;

const TERMS = apiPath`/api/mobile/terms`;
const SCOPE_TERMS = apiPath`/api/mobile/resonance/terms`;

async function termCall(
  token: string,
  path: ApiPath,
  method: 'GET' | 'POST' | 'PUT' | 'DELETE',
  body?: unknown,
): Promise<Term> {
  return toTerm(await request<Raw>(path, { method, token, body }));
}

export async function searchTerms(
  token: string,
  kind: TermKind,
  q: string,
  locale: string,
  signal?: AbortSignal,
): Promise<TermSummary[]> {
  const path = withQuery(apiPath`/api/mobile/terms/search`, { kind, q, locale });
  return toTermSummaries(await request(path, { token, signal }));
}

export function createTerm(
  token: string,
  fields: { kind: TermKind; name: string; locale: string; parentId?: string | null },
): Promise<Term> {
  const { kind, name, locale, parentId } = fields;
  const body = parentId ? { kind, name, locale, parentId } : { kind, name, locale };
  return termCall(token, TERMS, 'POST', body);
}

export function fetchTerm(token: string, id: string, locale: string): Promise<Term> {
  return termCall(token, withQuery(apiPath`/api/mobile/terms/${id}`, { locale }), 'GET');
}

export function setTermDescription(
  token: string,
  id: string,
  locale: string,
  text: string,
): Promise<Term> {
  return termCall(token, apiPath`/api/mobile/terms/${id}/description`, 'PUT', { locale, text });
}

export async function fetchTermRoots(
  token: string,
  kind: TermKind,
  locale: string,
): Promise<TermSummary[]> {
  const path = withQuery(apiPath`/api/mobile/terms/roots`, { kind, locale });
  return toTermSummaries(await request(path, { token }));
}

export async function fetchTermChildren(
  token: string,
  id: string,
  locale: string,
): Promise<TermSummary[]> {
  const path = withQuery(apiPath`/api/mobile/terms/${id}/children`, { locale });
  return toTermSummaries(await request(path, { token }));
}

export function addTermParent(token: string, id: string, parentId: string): Promise<Term> {
  return termCall(token, apiPath`/api/mobile/terms/${id}/parents`, 'POST', { termId: parentId });
}

export function addTermChild(token: string, id: string, childId: string): Promise<Term> {
  return termCall(token, apiPath`/api/mobile/terms/${id}/children`, 'POST', { termId: childId });
}

export function addTermName(
  token: string,
  id: string,
  locale: string,
  name: string,
): Promise<Term> {
  return termCall(token, apiPath`/api/mobile/terms/${id}/names`, 'POST', { locale, name });
}

export function renameTermName(
  token: string,
  id: string,
  nameId: string,
  locale: string,
  name: string,
): Promise<Term> {
  const path = withQuery(apiPath`/api/mobile/terms/${id}/names/${nameId}`, { locale });
  return termCall(token, path, 'PUT', { name });
}

export function deleteTermName(
  token: string,
  id: string,
  nameId: string,
  locale: string,
): Promise<Term> {
  const path = withQuery(apiPath`/api/mobile/terms/${id}/names/${nameId}`, { locale });
  return termCall(token, path, 'DELETE');
}

export async function optimizeTerms(token: string, kind: TermKind): Promise<OptimizeResult> {
  const answer = await request<Raw>(apiPath`/api/mobile/terms/optimize`, {
    method: 'POST',
    token,
    body: { kind },
  });
  return toOptimizeResult(answer);
}

// The service spells reasons in upper camel case: "HateSpeech".
export type ReportReason = Capitalize<ModerationReason>;

export interface TermReport {
  reason: ReportReason;
  details?: string;
  reporterIdentityId?: string | null;
  locale: string;
}

export async function reportTerm(token: string, id: string, report: TermReport): Promise<void> {
  const { reason, details, reporterIdentityId, locale } = report;
  await request(apiPath`/api/mobile/terms/${id}/report`, {
    method: 'POST',
    token,
    body: {
      reason,
      ...(details ? { details } : {}),
      ...(reporterIdentityId ? { reporterIdentityId } : {}),
      locale,
    },
  });
}

export async function fetchScopeTerms(
  token: string,
  scope: Scope,
  kind: TermKind,
  locale: string,
  signal?: AbortSignal,
): Promise<ScopeTerms> {
  const { scopeKind, scopeId } = scope;
  const path = withQuery(SCOPE_TERMS, { scopeKind, scopeId, kind, locale });
  return toScopeTerms(await request<Raw>(path, { token, signal }));
}

export async function saveScopeTerms(
  token: string,
  scope: Scope,
  kind: TermKind,
  locale: string,
  entries: readonly WriteEntry[],
): Promise<ScopeTerms> {
  const { scopeKind, scopeId } = scope;
  const answer = await request<Raw>(SCOPE_TERMS, {
    method: 'PUT',
    token,
    body: { scopeKind, scopeId, kind, locale, entries },
  });
  return toScopeTerms(answer);
}
