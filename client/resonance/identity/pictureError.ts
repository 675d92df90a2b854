import type { Translate } from '../../foundation/i18n/translate';
import { ApiError } from '../../foundation/transport';

// The line under a failed picture change: the service's sentence (else the error's own) with its
// code, another error's message, else the fixed sentence.
export function pictureErrorLine(error: unknown, t: Translate): string {
  if (error instanceof ApiError) {
    const text = error.serverMessage ?? error.message;
    return error.code ? `${text} (${error.code})` : text;
  }
  if (error instanceof Error && error.message) return error.message;
  return t('app.identity.pictureFailed');
}

// The line of other failed actions here: the service's sentence, else the error's own message
// (the provider's fixed sentences), else the generic one; with the code when there is one.
export function actionErrorLine(error: unknown, t: Translate): string {
  if (error instanceof ApiError) {
    const text = error.serverMessage ?? t(error.translationKey);
    return error.code ? `${text} (${error.code})` : text;
  }
  if (error instanceof Error && error.message) return error.message;
  return t('errors.generic');
}
