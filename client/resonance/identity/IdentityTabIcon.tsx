import { IdentityIcon } from '../../foundation/shell/TabIcons';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { useOptionalIdentity } from './IdentityProvider';

// The identity tab shows who the member currently acts as.
export function IdentityTabIcon({ tint }: { tint: string }) {
  const selected = useOptionalIdentity()?.selected;
  if (!selected) return <IdentityIcon tint={tint} />;
  return (
    <IdentityAvatar
      name={selected.name}
      imageUrl={selected.imageUrl}
      seed={selected.id}
      size={24}
    />
  );
}
