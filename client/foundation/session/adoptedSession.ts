// The app session the service opened at registration or provider sign-in. The app-session clock
// takes it once instead of opening a new one.

let adopted: string | null = null;

export function setAdoptedSession(id: string | null | undefined): void {
  adopted = id || null;
}

export function takeAdoptedSession(): string | null {
  const id = adopted;
  adopted = null;
  return id;
}
