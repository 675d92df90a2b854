import { KSText } from '../foundation/theme/KSText';
import { IdentityChips } from '../resonance/identity/IdentityChips';
import { useIdentity } from '../resonance/identity/IdentityProvider';

interface IdentityChoiceProps {
  label: string; // "Join as", "You appear here as"
  selectedId: string | null;
  onSelect(id: string): void;
  disabled: boolean;
  /** The eyebrow heads a section of its own. */
  heading?: boolean;
}

// The member's identities under the question they answer in a circle.
export function IdentityChoice({
  label,
  selectedId,
  onSelect,
  disabled,
  heading,
}: IdentityChoiceProps) {
  const { identities } = useIdentity();
  return (
    <>
      <KSText variant="eyebrow" tone="secondary" as={heading ? 'h2' : 'span'}>
        {label}
      </KSText>
      <IdentityChips
        identities={identities}
        selectedId={selectedId}
        onSelect={onSelect}
        disabled={disabled}
        label={label}
      />
    </>
  );
}
