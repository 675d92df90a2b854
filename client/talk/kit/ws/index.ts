import type { TalkKit } from '../types';
import { createChatClient } from './chatClient';
import { ChatRoot, VideoRoot } from './roots';
import { createVideoClient } from './videoClient';

export const talkKit: TalkKit = {
  chatClient: createChatClient,
  createVideoClient,
  ChatRoot,
  VideoRoot,
};
