// The server-less demo build. Off in this product; when on, the session signs in under
// a player id from offlinePlayerId(), providers skip their service calls and an amber notice
// (OFFLINE_DEMO_NOTICE_KEY) tells the member that nothing leaves the device.

export const OFFLINE_DEMO: boolean = false;

export const OFFLINE_DEMO_NOTICE_KEY = 'app.offlineDemo.notice';

export function offlinePlayerId(): string {
  return `offline-demo-${Date.now().toString(36)}`;
}
