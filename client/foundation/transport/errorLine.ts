// How a failed call is shown: the service's sentence, else the translation of the
// error's key, followed by a blank and the code in parentheses when there is one.
import type { Translate } from '../i18n/translate';
import { ApiError, GENERIC_ERROR_KEY } from './apiError';

export function errorLine(error: unknown, t: Translate): string {
  if (!(error instanceof ApiError)) return t(GENERIC_ERROR_KEY);
  const text = error.serverMessage ?? t(error.translationKey);
  return error.code ? `${text} (${error.code})` : text;
}

// What a screen or provider keeps in state for a failure: a literal sentence from the service, or
// a translation key to translate at display time (storedErrorText).
export function errorForState(error: unknown): string {
  if (!(error instanceof ApiError)) return GENERIC_ERROR_KEY;
  return error.serverMessage ?? error.translationKey;
}

export function storedErrorText(value: string, t: Translate): string {
  return value.startsWith('errors.') ? t(value) : value;
}
