// Every change to the identity state, as a function of the newest state: an answer that arrives
// late is applied to whatever the state has become meanwhile, never to the state its call saw.
import { keptSelection, type Identity, type IdentityState } from './identityRecord';

export type Change = (current: IdentityState) => IdentityState;

export const replaceList =
  (identities: Identity[]): Change =>
  (current) => ({
    ...current,
    identities,
    selectedId: keptSelection(identities, current.selectedId),
  });

export const appendAndSelect =
  (identity: Identity): Change =>
  (current) => ({
    ...current,
    identities: [...current.identities.filter((i) => i.id !== identity.id), identity],
    selectedId: identity.id,
  });

export const patchIdentity =
  (id: string, fields: Partial<Identity>): Change =>
  (current) => ({
    ...current,
    identities: current.identities.map((i) => (i.id === id ? { ...i, ...fields } : i)),
  });

export const dropIdentity =
  (id: string): Change =>
  (current) => {
    const identities = current.identities.filter((i) => i.id !== id);
    const selectedId =
      current.selectedId === id
        ? ((identities.find((i) => i.isDefault) ?? identities[0])?.id ?? null)
        : current.selectedId;
    return { ...current, identities, selectedId };
  };

export const selectKnown =
  (id: string): Change =>
  (current) =>
    current.identities.some((i) => i.id === id) ? { ...current, selectedId: id } : current;
