import { render, screen } from '@testing-library/react';
import { createFakeKit } from './kit/fake/fakeKit';
import type { ChatClient, VideoClient } from './kit';
import { TalkArea } from './TalkArea';
import type { TalkValue } from './TalkProvider';

const talk = vi.hoisted(() => ({ value: null as unknown as TalkValue }));
vi.mock('./TalkProvider', () => ({ useTalk: () => talk.value }));
vi.mock('../foundation/i18n/I18nProvider', () => ({
  useTranslation: () => ({ locale: 'en', t: (key: string) => key }),
}));

const fake = createFakeKit();
const chatClient = fake.chatClient('k', { url: 'ws://x/provider', iceServers: [] });
const videoClient = {} as VideoClient;

function show(fields: Partial<TalkValue>, screenContent = <p>screen</p>) {
  const connect = vi.fn();
  talk.value = {
    status: 'connected',
    error: null,
    chatClient: null,
    videoClient: null,
    userId: 'u-1',
    videoSupported: true,
    kit: fake,
    connect,
    ...fields,
  };
  render(<TalkArea>{screenContent}</TalkArea>);
  return connect;
}

function Broken(): never {
  throw new Error('chat view broke');
}

describe('TalkArea', () => {
  it.each<TalkValue['status']>(['idle', 'connecting'])(
    'asks for the connection and shows only a spinner while %s',
    (status) => {
      const connect = show({ status, chatClient, videoClient });
      expect(connect).toHaveBeenCalled();
      expect(screen.queryByText('screen')).toBeNull();
    },
  );

  it.each<[string, Partial<TalkValue>]>([
    ['failed', { status: 'failed', error: 'refused' }],
    ['unavailable', { status: 'unavailable' }],
    ['offline, with chat but no video', { status: 'offline', chatClient }],
  ])('shows the screens without the roots when %s', (_, fields) => {
    show(fields);
    expect(screen.getByText('screen')).toBeInTheDocument();
    expect(document.querySelector('.ks-chat-theme')).toBeNull();
  });

  it('wraps the screens in the chat root when both clients are there', () => {
    show({ chatClient: chatClient as ChatClient, videoClient });
    expect(screen.getByText('screen').closest('.ks-chat-theme')).not.toBeNull();
  });

  it('shows that the chat could not be opened when it breaks', () => {
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    show({ chatClient, videoClient }, <Broken />);
    quiet.mockRestore();
    expect(screen.getByRole('heading', { name: 'app.talk.chatFailed' })).toBeInTheDocument();
  });
});
