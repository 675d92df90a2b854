import type { KitEndpoint, VideoClient, VideoClientOptions } from '../types';

// Being built: the video client over the provider socket and peer connections.
export function createVideoClient(
  _options: VideoClientOptions,
  _endpoint: KitEndpoint,
): VideoClient {
  throw new Error('The video client is not built yet.');
}
