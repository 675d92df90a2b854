import type { Page } from 'playwright-core';

// Signing a page in without the onboarding screens: a member is registered through the emulator's
// HTTP API, and the page's local storage is given the session the way the client stores it in a
// plain browser (there the secure keys live in local storage too). The page then starts signed in
// with a fresh token, as after a restart of the app.

export interface Member {
  playerId: string;
  token: string;
  nickname: string;
}

export async function registerMember(serviceUrl: string, nickname = 'Wren Ashby'): Promise<Member> {
  const response = await fetch(`${serviceUrl}/api/mobile/register`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ nickname, deviceId: 'e2e-device' }),
  });
  if (!response.ok) throw new Error(`registering answered ${response.status}`);
  const answer = (await response.json()) as { uniquePlayerId: string; token: string; nickname: string };
  return { playerId: answer.uniquePlayerId, token: answer.token, nickname: answer.nickname };
}

// `welcome` false also stores the member's choice not to open with the welcome screen, so the
// page starts at home.
export async function storeSession(page: Page, member: Member, { welcome = false } = {}): Promise<void> {
  await page.evaluate(
    ({ member, welcome }) => {
      localStorage.setItem('ks.player.id', member.playerId);
      localStorage.setItem('ks.auth.token', member.token);
      localStorage.setItem('ks.auth.issuedAt', String(Date.now()));
      localStorage.setItem('ks.player.nickname', member.nickname);
      localStorage.setItem(
        'ks.settings.member',
        JSON.stringify({
          playerId: member.playerId,
          settings: { mirrorLocalVideo: true, openWithWelcomeScreen: welcome },
          chosen: [],
          updatedAt: Date.now(),
        }),
      );
    },
    { member, welcome },
  );
}
