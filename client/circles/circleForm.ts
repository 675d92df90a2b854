// What the create form holds, when it may be sent, and what it sends.
import type { CircleInput, CircleType, CircleVisibility } from './records';

export const NAME_MAX = 80;
export const DESCRIPTION_MAX = 500;
export const TYPE_DESCRIPTION_MAX = 200;
const SHORTEST = 2;

export interface CircleFormValues {
  name: string;
  type: CircleType;
  typeDescription: string;
  ownedByIdentityId: string | null; // null: the member themself
  visibility: CircleVisibility;
  description: string;
}

export const NEW_CIRCLE: CircleFormValues = {
  name: '',
  type: 'FriendGroup',
  typeDescription: '',
  ownedByIdentityId: null,
  visibility: 'InviteOnly',
  description: '',
};

const within = (value: string, max: number) => {
  const length = value.trim().length;
  return length >= SHORTEST && length <= max;
};

export function isValid(form: CircleFormValues): boolean {
  return (
    within(form.name, NAME_MAX) &&
    form.description.trim().length <= DESCRIPTION_MAX &&
    (form.type !== 'Other' || within(form.typeDescription, TYPE_DESCRIPTION_MAX))
  );
}

// A new top-level circle, joined as the given identity.
export function newCircleInput(form: CircleFormValues, identityId: string | null): CircleInput {
  return {
    name: form.name.trim(),
    description: form.description.trim() || null,
    type: form.type,
    visibility: form.visibility,
    ownedByIdentityId: form.ownedByIdentityId,
    typeDescription: form.type === 'Other' ? form.typeDescription.trim() : null,
    parentCircleId: null,
    ...(identityId ? { identityId } : {}),
  };
}
