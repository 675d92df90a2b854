// Where `request` tells the account-standing tracker about refusals and acceptances of
// calls made with a token. The tracker registers itself; until it does, nothing is told. A failing
// tracker never turns a call's outcome into a different one.

export interface StandingReporter {
  noteRefusal(
    status: number,
    code: string | undefined,
    details: Record<string, unknown> | undefined,
    token: string,
  ): void;
  noteAccepted(): void;
}

let reporter: StandingReporter | null = null;

export function setStandingReporter(next: StandingReporter | null): void {
  reporter = next;
}

export function reportRefusal(
  status: number,
  code: string | undefined,
  details: Record<string, unknown> | undefined,
  token: string,
): void {
  try {
    reporter?.noteRefusal(status, code, details, token);
  } catch (error) {
    console.error('[request] the standing tracker failed', error);
  }
}

export function reportAccepted(): void {
  try {
    reporter?.noteAccepted();
  } catch (error) {
    console.error('[request] the standing tracker failed', error);
  }
}
