// Securing an account that was created without email and password. Never throws: the screen
// shows what comes back.
import { claimAccount } from '../../foundation/session/api';
import { clearClaimToken, loadClaimToken } from '../../foundation/session/claimToken';
import type { Translate } from '../../foundation/i18n/translate';
import { ApiError } from '../../foundation/transport';

export type SecureResult =
  { ok: true; warning?: string } | { ok: false; message: string; code?: string };

export async function secureAccount(
  email: string,
  password: string,
  t: Translate,
): Promise<{ result: SecureResult; secured: boolean }> {
  const claimToken = await loadClaimToken().catch(() => null);
  if (!claimToken) {
    return {
      secured: false,
      result: { ok: false, message: t('app.identity.secure.alreadySecured') },
    };
  }
  try {
    const { emailSent } = await claimAccount({ claimToken, email, password });
    await clearClaimToken().catch(() => undefined);
    return {
      secured: true,
      result: emailSent
        ? { ok: true }
        : { ok: true, warning: t('app.identity.secure.emailNotSent') },
    };
  } catch (error) {
    if (!(error instanceof ApiError)) {
      return {
        secured: false,
        result: { ok: false, message: t('app.identity.secure.unreachable') },
      };
    }
    const byKind =
      error.kind === 'timeout'
        ? 'app.identity.secure.timeout'
        : error.kind === 'server'
          ? 'app.identity.secure.serverProblem'
          : 'app.identity.secure.failed';
    return {
      secured: false,
      result: { ok: false, message: error.serverMessage ?? t(byKind), code: error.code },
    };
  }
}
