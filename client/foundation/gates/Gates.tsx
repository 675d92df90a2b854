import type { ReactNode } from 'react';
import { CompatibilityDialog } from './CompatibilityDialog';
import { useCompatibility } from './compatibility';
import { GoneDialog } from './GoneDialog';
import { useAccountStanding } from './standing';
import { SuspendedDialog } from './SuspendedDialog';

// Lays the account-standing and the compatibility dialogs over the navigator, the compatibility
// one on top. Whatever a dialog covers is inert until it goes away.
export function Gates({ logOut, children }: { logOut: () => Promise<void>; children: ReactNode }) {
  const standing = useAccountStanding();
  const verdict = useCompatibility();
  const covered = verdict !== null;
  return (
    <>
      <div style={{ display: 'contents' }} inert={standing !== null || covered}>
        {children}
      </div>
      {standing?.kind === 'gone' && (
        <GoneDialog supportEmail={standing.supportEmail} logOut={logOut} inert={covered} />
      )}
      {standing?.kind === 'suspended' && (
        <SuspendedDialog ban={standing.ban} supportEmail={standing.supportEmail} inert={covered} />
      )}
      {verdict && <CompatibilityDialog verdict={verdict} />}
    </>
  );
}
