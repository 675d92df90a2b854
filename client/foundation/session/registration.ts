// Registering a new player on this device, with the claim of a sign-up that already verified its
// email. The service may accept the registration and a later step still fail (the claim, or the
// credential store). The accepted registration is then kept for this run, and the member's next
// attempt with the same nickname continues it instead of registering a second, orphaned player.
import { getCurrentLocale } from '../transport';
import { claimAccount, registerPlayer, type Registration } from './api';
import { clearClaimToken, saveClaimToken } from './claimToken';
import { setAdoptedSession } from './adoptedSession';
import { describeDevice } from './deviceDescription';
import { getOrCreateDeviceId } from './deviceId';
import { registrationSignals } from './registrationSignals';
import { saveSession } from './session';

export interface SignUp {
  email: string;
  password: string;
  ticket?: string;
  wantsNewsletter?: boolean;
}

export interface RegisterInput {
  nickname: string;
  imageUrl?: string | null;
  signup?: SignUp | null;
}

export interface PendingRegistration {
  nickname: string; // as typed, trimmed
  answer: Registration;
  claimed: boolean;
}

export interface RegisteredSession {
  playerId: string;
  token: string;
  nickname: string;
  imageUrl: string | null;
}

export class RegistrationWithoutPlayer extends Error {
  constructor() {
    super('The service registered no player');
    this.name = 'RegistrationWithoutPlayer';
  }
}

// Returns the saved session, or null when `stillWanted` said no before anything was saved.
export async function completeRegistration(
  input: RegisterInput,
  holder: { pending: PendingRegistration | null },
  stillWanted: () => boolean,
): Promise<RegisteredSession | null> {
  const typed = input.nickname.trim();
  if (holder.pending?.nickname !== typed) {
    holder.pending = { nickname: typed, answer: await sendRegistration(input), claimed: false };
  }
  const pending = holder.pending;
  const { uniquePlayerId, token, nickname, gameSessionId, claimToken } = pending.answer;
  if (!uniquePlayerId || !token) {
    holder.pending = null;
    throw new RegistrationWithoutPlayer();
  }
  setAdoptedSession(gameSessionId);
  if (claimToken && !pending.claimed) {
    await saveClaimToken(claimToken);
    if (input.signup) {
      const { email, password, ticket, wantsNewsletter } = input.signup;
      await claimAccount({ claimToken, email, password, wantsNewsletter, signupTicket: ticket });
      pending.claimed = true;
      await clearClaimToken();
    }
  }
  if (!stillWanted()) return null;
  const session = {
    playerId: uniquePlayerId,
    token,
    nickname: nickname || typed,
    imageUrl: input.imageUrl || null,
  };
  await saveSession(session);
  holder.pending = null;
  return session;
}

function sendRegistration(input: RegisterInput): Promise<Registration> {
  return registerPlayer({
    nickname: input.nickname,
    deviceId: getOrCreateDeviceId(),
    ...registrationSignals(),
    ...describeDevice(),
    locale: getCurrentLocale(),
    signupTicket: input.signup?.ticket,
  });
}
