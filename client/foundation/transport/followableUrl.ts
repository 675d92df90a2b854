// An address the service hands over to open or navigate to is followed only over https. Plain http
// is allowed only on loopback, and only in a build that talks to a loopback emulator.
import { API_BASE_URL } from '../buildInfo';

const LOOPBACK_HOSTS = ['127.0.0.1', 'localhost', '[::1]'];

function isLoopbackHttp(url: URL): boolean {
  return url.protocol === 'http:' && LOOPBACK_HOSTS.includes(url.hostname);
}

export function isFollowableUrl(address: string, serviceBase: string = API_BASE_URL): boolean {
  try {
    const url = new URL(address);
    if (url.protocol === 'https:') return true;
    return isLoopbackHttp(url) && isLoopbackHttp(new URL(serviceBase));
  } catch {
    return false;
  }
}
