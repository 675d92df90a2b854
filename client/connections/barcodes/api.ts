// The service calls behind signed codes: credentials for this device, the published keys, and the
// redemption of codes accepted while offline.
import { apiPath, request, type ApiPath } from '../../foundation/transport';
import type { CodeTarget } from '../codes/formats';

type Raw = Record<string, unknown>;

export interface IssuedCredential {
  id: string;
  credential: string;
}

export interface PublishedKey {
  kid: string;
  publicKey: string;
}

export interface RedeemItem {
  payload: string; // the code text as scanned
  identityId: string;
  acceptedAt: string;
}

export interface RedeemResult {
  status: string;
  code: string | null;
  error: string | null;
  connectionId: string | null;
  circleId: string | null;
}

export type Redeem = (token: string, items: RedeemItem[]) => Promise<RedeemResult[]>;

const textOrNull = (value: unknown) => (typeof value === 'string' ? value : null);

export async function issueCredential(
  token: string,
  target: CodeTarget,
  identityId: string,
  circleId: string | null,
  devicePublicKey: string,
): Promise<IssuedCredential> {
  const answer =
    (await request<Raw>(apiPath`/api/mobile/barcodes/credential`, {
      method: 'POST',
      token,
      body: { target, identityId, circleId, devicePublicKey, deviceLabel: 'Web' },
    })) ?? {};
  const credential = textOrNull(answer.credential);
  if (!credential) throw new Error('The service sent no credential.');
  return { id: textOrNull(answer.id) ?? '', credential };
}

export async function fetchBarcodeKeys(): Promise<PublishedKey[]> {
  const answer = await request<unknown>(apiPath`/api/mobile/barcodes/keys`);
  const list = Array.isArray(answer) ? (answer as Raw[]) : [];
  return list.flatMap((entry) => {
    const kid = textOrNull(entry?.kid);
    const publicKey = textOrNull(entry?.publicKey);
    return kid && publicKey ? [{ kid, publicKey }] : [];
  });
}

function redeemAt(path: ApiPath): Redeem {
  return async (token, items) => {
    const answer = (await request<Raw>(path, { method: 'POST', token, body: { items } })) ?? {};
    if (!Array.isArray(answer.results)) throw new Error('The service sent no results.');
    return (answer.results as Raw[]).map((result) => ({
      status: textOrNull(result?.status) ?? 'failed',
      code: textOrNull(result?.code),
      error: textOrNull(result?.error),
      connectionId: textOrNull(result?.connectionId),
      circleId: textOrNull(result?.circleId),
    }));
  };
}

export const redeemConnections = redeemAt(apiPath`/api/mobile/connections/redeem-offline`);
export const redeemCircles = redeemAt(apiPath`/api/mobile/circles/redeem-offline`);
