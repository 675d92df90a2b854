// The roots hand their clients to whatever sits below, and only there.
import { render, screen } from '@testing-library/react';
import { createFakeKit } from '../fake/fakeKit';
import { ChatRoot, VideoRoot, useKitChatClient, useKitVideoClient } from './roots';

const ENDPOINT = { url: 'ws://fake', iceServers: [] };

function Reader() {
  const chat = useKitChatClient();
  const video = useKitVideoClient();
  return <p>{`${chat?.apiKey ?? 'no chat'} / ${video?.user.id ?? 'no video'}`}</p>;
}

it('gives the clients to what sits inside the roots and nothing outside', () => {
  const kit = createFakeKit();
  const chat = kit.chatClient('key', ENDPOINT);
  const video = kit.createVideoClient(
    {
      apiKey: 'key',
      user: { id: 'ada', name: 'Ada', image: null },
      userType: 'authenticated',
      tokenProvider: async () => 'token',
      rejectCallWhenBusy: true,
    },
    ENDPOINT,
  );
  const { container } = render(
    <>
      <Reader />
      <VideoRoot client={video}>
        <ChatRoot client={chat} className="ks-chat-theme">
          <Reader />
        </ChatRoot>
      </VideoRoot>
    </>,
  );
  expect(screen.getAllByRole('paragraph').map((p) => p.textContent)).toEqual([
    'no chat / no video',
    'key / ada',
  ]);
  const wrapper = container.querySelector('.ks-chat-theme');
  expect(wrapper?.getAttribute('data-theme')).toBe('dark');
});
