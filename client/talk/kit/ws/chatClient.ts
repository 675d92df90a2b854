import type { ChatClient, KitEndpoint } from '../types';

// Being built: the chat client over the provider socket.
export function createChatClient(_apiKey: string, _endpoint: KitEndpoint): ChatClient {
  throw new Error('The chat client is not built yet.');
}
