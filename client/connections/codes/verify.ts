// Verifying a scanned code or a heard beacon against the trust keys. Never throws: whatever the
// text holds, the answer is a verified value or one of the problems.
import { checkOffline, checkOnline, fail, text, type Checked } from './checks';
import {
  BARCODE_PREFIX,
  BEACON_PREFIX,
  OFFLINE_BEACON_MAX_SECONDS,
  OFFLINE_BEACON_PREFIX,
  OFFLINE_PREFIX,
  type CodeTarget,
  type TrustKeys,
  type Verified,
  type VerifiedBeacon,
  type VerifiedCode,
} from './formats';

const ONLINE_TARGETS: readonly CodeTarget[] = ['identity', 'circle', 'attend'];
// A check-in code is only ever issued online: a credential cannot stand for one.
const OFFLINE_TARGETS: readonly CodeTarget[] = ['identity', 'circle'];
const BEACON_TARGETS: readonly CodeTarget[] = ['identity'];

const startsAs = (wire: string, prefix: string) => wire.startsWith(`${prefix}.`);
const wireOf = (value: unknown) => (typeof value === 'string' ? value.trim() : '');

export async function verifyBarcode(
  scanned: string,
  keys: TrustKeys,
  now: number,
): Promise<Verified<VerifiedCode>> {
  try {
    const wire = wireOf(scanned);
    const checked = startsAs(wire, OFFLINE_PREFIX)
      ? await checkOffline(wire, OFFLINE_PREFIX, OFFLINE_TARGETS, keys, now)
      : await checkOnline(wire, BARCODE_PREFIX, ONLINE_TARGETS, keys, now);
    return checked.ok ? { ok: true, value: codeOf(checked.value) } : checked;
  } catch {
    return fail('malformed');
  }
}

export async function verifyBeacon(
  heard: string,
  keys: TrustKeys,
  now: number,
): Promise<Verified<VerifiedBeacon>> {
  try {
    const wire = wireOf(heard);
    const checked = startsAs(wire, OFFLINE_BEACON_PREFIX)
      ? await checkOffline(wire, OFFLINE_BEACON_PREFIX, BEACON_TARGETS, keys, now)
      : await checkOnline(wire, BEACON_PREFIX, null, keys, now);
    if (!checked.ok) return checked;
    const { issuedAt, expiresAt, code } = checked.value;
    // A beacon minted for longer than a beacon lives was not minted by the app.
    if (code && (issuedAt === null || expiresAt - issuedAt > OFFLINE_BEACON_MAX_SECONDS)) {
      return fail('expired');
    }
    return { ok: true, value: beaconOf(checked.value) };
  } catch {
    return fail('malformed');
  }
}

function codeOf(checked: Checked): VerifiedCode {
  const { statement } = checked;
  const thumbnail = text(statement.th);
  return {
    id: checked.id,
    target: statement.t as CodeTarget,
    playerId: checked.playerId,
    identityId: checked.identityId,
    name: checked.name,
    thumbnailUri: thumbnail ? `data:image/jpeg;base64,${thumbnail}` : null,
    imageUrl: text(statement.u),
    circleId: text(statement.c),
    circleName: text(statement.cn),
    circleType: text(statement.ct),
    issuedAt: checked.issuedAt,
    expiresAt: checked.expiresAt,
    wire: checked.wire,
    keyId: checked.keyId,
    offline: checked.code !== null,
  };
}

function beaconOf(checked: Checked): VerifiedBeacon {
  return {
    wire: checked.wire,
    id: checked.id,
    playerId: checked.playerId,
    identityId: checked.identityId,
    name: checked.name,
    imageUrl: text(checked.statement.u),
    circleId: text((checked.code ?? checked.statement).c),
    issuedAt: checked.issuedAt,
    expiresAt: checked.expiresAt,
    offline: checked.code !== null,
  };
}
