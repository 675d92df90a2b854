// The pieces of a connection report that do not depend on the sheet showing it.
import { isLocalIdentity } from '../resonance/identity/identityRecord';

export const REPORT_DETAILS_MAX = 2000;

// The service knows only synced identities; a local one acts as none.
export function syncedIdentityId(identity: { id: string } | null | undefined): string | null {
  return identity && !isLocalIdentity(identity) ? identity.id : null;
}

// What the member can quote to the moderation team: the report id's first 8 characters.
export function reportReference(reportId: string): string {
  return reportId.slice(0, 8).toUpperCase();
}
