// Service instants (fields ending in Utc) are UTC, but the service may leave out the zone
// designator; every Part passes them through here before turning them into dates.

const OFFSET_AT_END = /[+-]\d{2}:\d{2}$/;

export function utcInstant(text: string): string {
  return /[zZ]/.test(text) || OFFSET_AT_END.test(text) ? text : `${text}Z`;
}

export function utcInstantOrNull(value: string | null | undefined): string | null {
  return value ? utcInstant(value) : null;
}
