// The one error type of service calls. Every failure of `request` is an ApiError; what
// a member is shown for it is derived from it (see errorLine.ts), never from its developer message.

export type ApiErrorKind = 'network' | 'timeout' | 'server' | 'client' | 'parse';

export const NETWORK_ERROR_KEY = 'errors.network';
export const SERVER_ERROR_KEY = 'errors.server';
export const GENERIC_ERROR_KEY = 'errors.generic';

export interface ApiErrorFields {
  status?: number;
  serverMessage?: string;
  code?: string;
  details?: Record<string, unknown>;
}

export class ApiError extends Error {
  readonly kind: ApiErrorKind;
  // HTTP status; present for "server" and "client".
  readonly status?: number;
  // The `error` sentence of the service's error body, already in the member's language.
  readonly serverMessage?: string;
  // The `code` of the error body, such as "account_suspended".
  readonly code?: string;
  // The whole error body when it is a JSON object (extra fields such as `supportEmail`, `ban`).
  readonly details?: Record<string, unknown>;

  constructor(kind: ApiErrorKind, message: string, fields: ApiErrorFields = {}) {
    super(message);
    this.name = 'ApiError';
    this.kind = kind;
    this.status = fields.status;
    this.serverMessage = fields.serverMessage;
    this.code = fields.code;
    this.details = fields.details;
  }

  get translationKey(): string {
    switch (this.kind) {
      case 'network':
      case 'timeout':
        return NETWORK_ERROR_KEY;
      case 'server':
        return SERVER_ERROR_KEY;
      case 'client':
      case 'parse':
        return GENERIC_ERROR_KEY;
    }
  }
}

// List providers store a failed refresh as a translation key; this one means "could not reach the
// service", so a cached list stays on screen without an error line while offline.
export function isNetworkMessage(text: string | null | undefined): boolean {
  return text === NETWORK_ERROR_KEY;
}
