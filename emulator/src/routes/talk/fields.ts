// The shapes of the fields the talk calls take.
import type { FastifyRequest } from 'fastify';
import { idField, localeField } from '../terms/fields.ts';
import { MODES, TARGET_KINDS } from './store.ts';

export const BASE = '/api/mobile/talk';

export const modeField = { enum: MODES };
export const targetFields = {
  targetKind: { enum: TARGET_KINDS },
  targetId: idField,
  identityId: idField,
  gameSessionId: { type: 'string', maxLength: 200 },
};
export const languageField = localeField;

// Where this emulator is reached from the caller's side, for addresses it hands out.
export const baseOf = (request: FastifyRequest) => `${request.protocol}://${request.host}`;
