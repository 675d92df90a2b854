// Where the provider listens: beside the service, on the same host and port, over a WebSocket.
import { API_BASE_URL } from '../foundation/buildInfo';
import type { KitEndpoint } from './kit';
import type { TalkCredentials } from './records';

export function providerEndpoint(
  credentials: Pick<TalkCredentials, 'iceServers'>,
  apiBase: string = API_BASE_URL,
): KitEndpoint {
  const url = new URL(apiBase);
  url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
  url.pathname = `${url.pathname.replace(/\/+$/, '')}/provider`;
  url.search = '';
  url.hash = '';
  return { url: url.toString(), iceServers: credentials.iceServers };
}
