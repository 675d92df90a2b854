// Readers for the fields of a service answer. The service may leave any field out or send null,
// so each reader gives a fixed fallback instead of letting an unexpected shape through.
export type Raw = Record<string, unknown>;

export const asRaw = (value: unknown): Raw =>
  value && typeof value === 'object' && !Array.isArray(value) ? (value as Raw) : {};
export const rawOrNull = (value: unknown): Raw | null =>
  value && typeof value === 'object' && !Array.isArray(value) ? (value as Raw) : null;
export const text = (value: unknown) => (typeof value === 'string' ? value : '');
export const textOrNull = (value: unknown) =>
  typeof value === 'string' && value !== '' ? value : null;
export const count = (value: unknown) =>
  typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : 0;
export const numberOrNull = (value: unknown) =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;
export const list = (value: unknown) => (Array.isArray(value) ? value.map(asRaw) : []);
export const booleanOr = (value: unknown, fallback: boolean) =>
  typeof value === 'boolean' ? value : fallback;

// Some services send a field under its camel-case name, others with an upper-case first letter:
// the camel-case one when present, else the other.
export function eitherCase(raw: Raw, name: string): unknown {
  if (Object.hasOwn(raw, name) && raw[name] !== undefined) return raw[name];
  const upper = name.charAt(0).toUpperCase() + name.slice(1);
  return Object.hasOwn(raw, upper) ? raw[upper] : undefined;
}

export function oneOf<T extends string>(values: readonly T[], value: unknown): T | null {
  return values.includes(value as T) ? (value as T) : null;
}

// An identity the service names beside a record; without an id it names nobody.
export interface IdentityRef {
  id: string;
  nickname: string | null; // screens show "Member" when missing
  imageUrl: string | null;
}

export function identityRefOrNull(value: unknown): IdentityRef | null {
  const raw = rawOrNull(value);
  if (!raw || !textOrNull(raw.id)) return null;
  return {
    id: text(raw.id),
    nickname: textOrNull(raw.nickname),
    imageUrl: textOrNull(raw.imageUrl),
  };
}
