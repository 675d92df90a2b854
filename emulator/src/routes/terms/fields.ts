// The shapes of the fields the term calls take, shared by their JSON schemas.
import type { FastifyRequest } from 'fastify';

export const TERM_KINDS = ['Interest', 'Skill'] as const;
export type TermKind = (typeof TERM_KINDS)[number];

export const TERM_NAME_MAX = 80;
export const TERM_TEXT_MAX = 2000;

export const REPORT_REASONS = [
  'Harassment',
  'HateSpeech',
  'SexualContent',
  'ViolenceOrThreats',
  'SpamOrScam',
  'Impersonation',
  'Underage',
  'IllegalActivity',
  'SelfHarmRisk',
  'Other',
] as const;

export const kindField = { enum: TERM_KINDS };
// A language tag such as "de", "pt-BR" or "zh-Hans".
export const localeField = {
  type: 'string',
  maxLength: 35,
  pattern: '^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$',
};
export const idField = { type: 'string', minLength: 1, maxLength: 200 };
export const nameField = { type: 'string', maxLength: TERM_NAME_MAX };
export const textField = { type: 'string', maxLength: TERM_TEXT_MAX };

const LOCALE_TAG = new RegExp(localeField.pattern);

// Query strings: every field is text.
export function queryOf(properties: Record<string, object>, required: readonly string[] = []) {
  return { schema: { querystring: { type: 'object', required, properties } } };
}

// The language an answer is written in: the call's `locale`, else the language the client sends
// with every call, else English.
export function localeOf(request: FastifyRequest): string {
  const query = request.query as { locale?: string } | undefined;
  if (query?.locale) return query.locale;
  const header = request.headers['accept-language']?.split(',')[0]?.split(';')[0]?.trim() ?? '';
  return LOCALE_TAG.test(header) && header.length <= localeField.maxLength ? header : 'en';
}
