import { ApiError } from '../foundation/transport';
import { recordServiceCalls, type SentCall } from '../foundation/transport/testing';
import * as api from './api';

const TOKEN = 'tok';
const C = '/api/mobile/circles';

let sent: SentCall[] = [];
let body: unknown;

beforeEach(() => {
  body = {};
  sent = recordServiceCalls(() => body);
});

afterEach(() => vi.unstubAllGlobals());

describe('circle calls', () => {
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    ['the first page, without a query', () => api.fetchCircles(TOKEN), 'GET', C, undefined],
    [
      'a page with every query field, in its order',
      () => api.fetchCircles(TOKEN, { limit: 50, after: 'n/2', active: false, type: 'Event' }),
      'GET',
      `${C}?type=Event&active=false&after=n%2F2&limit=50`,
      undefined,
    ],
    [
      'circles in an area',
      () => api.fetchCirclesNear(TOKEN, { north: 2.5, east: 3, south: -1, west: 0 }),
      'GET',
      `${C}/near?south=-1&west=0&north=2.5&east=3`,
      undefined,
    ],
    ['a preview', () => api.fetchCirclePreview('c1'), 'GET', `${C}/c1/preview`, undefined],
    ['one circle', () => api.fetchCircle(TOKEN, 'c1'), 'GET', `${C}/c1`, undefined],
    ['no picture', () => api.deleteCircleImage(TOKEN, 'c1'), 'DELETE', `${C}/c1/image`, undefined],
    [
      'a new circle, with the identity it is made as',
      () =>
        api.createCircle(TOKEN, {
          name: 'Choir',
          type: 'Community',
          visibility: 'Public',
          parentCircleId: null,
          identityId: 'id-1',
        }),
      'POST',
      C,
      {
        name: 'Choir',
        type: 'Community',
        visibility: 'Public',
        parentCircleId: null,
        identityId: 'id-1',
      },
    ],
    [
      'a change',
      () => api.updateCircle(TOKEN, 'c1', { clearWindow: true, memberVisibility: 'Nobody' }),
      'PATCH',
      `${C}/c1`,
      { clearWindow: true, memberVisibility: 'Nobody' },
    ],
    [
      'notifications',
      () => api.setCircleNotifications(TOKEN, 'c1', true, false),
      'POST',
      `${C}/c1/notifications`,
      { messages: true, calls: false },
    ],
    [
      'a join',
      () => api.joinCircle(TOKEN, 'c1', 'id-1'),
      'POST',
      `${C}/c1/join`,
      { identityId: 'id-1' },
    ],
    [
      'another identity',
      () => api.setCircleIdentity(TOKEN, 'c1', 'id-2'),
      'POST',
      `${C}/c1/identity`,
      { identityId: 'id-2' },
    ],
    ['a deletion', () => api.deleteCircle(TOKEN, 'c1'), 'DELETE', `${C}/c1`, undefined],
    ['a leave', () => api.leaveCircle(TOKEN, 'c1'), 'POST', `${C}/c1/leave`, undefined],
    [
      'a page of members',
      () => api.fetchCircleMembers(TOKEN, 'c1', { after: 'm', limit: 50 }),
      'GET',
      `${C}/c1/members?after=m&limit=50`,
      undefined,
    ],
    [
      'a page of children',
      () => api.fetchCircleChildren(TOKEN, 'c1', { type: 'Event', limit: 50 }),
      'GET',
      `${C}/c1/children?type=Event&limit=50`,
      undefined,
    ],
    [
      'a new member',
      () => api.addCircleMember(TOKEN, 'c1', 'p2', 'Helper'),
      'POST',
      `${C}/c1/members`,
      { playerId: 'p2', role: 'Helper' },
    ],
    [
      'a role',
      () => api.setCircleMemberRole(TOKEN, 'c1', 'p2', 'Moderator'),
      'POST',
      `${C}/c1/members/p2/role`,
      { role: 'Moderator' },
    ],
    [
      'a removed member',
      () => api.removeCircleMember(TOKEN, 'c1', 'p2'),
      'DELETE',
      `${C}/c1/members/p2`,
      undefined,
    ],
    ['suggestions', () => api.fetchSuggestedCircles(TOKEN), 'GET', `${C}/suggested`, undefined],
    [
      'a confirmed location join',
      () => api.confirmLocationJoin(TOKEN, 'c1', 'id-1'),
      'POST',
      `${C}/c1/confirm-location-join`,
      { identityId: 'id-1' },
    ],
    [
      'a dismissed location join',
      () => api.dismissLocationJoin(TOKEN, 'c1'),
      'POST',
      `${C}/c1/dismiss-location-join`,
      undefined,
    ],
    [
      'introductions',
      () => api.setCircleIntroductionsOptIn(TOKEN, 'c1', false),
      'POST',
      `${C}/c1/introductions/opt-in`,
      { optIn: false },
    ],
    [
      'sharing',
      () => api.setCircleSharing(TOKEN, 'c1', { visibility: 'Connections', allowChat: true }),
      'POST',
      `${C}/c1/sharing`,
      { visibility: 'Connections', allowChat: true },
    ],
    ['a chat', () => api.startCircleChat(TOKEN, 'c1', 'p2'), 'POST', `${C}/c1/chat/p2`, undefined],
    [
      'a programme choice, without what is not given',
      () =>
        api.setMemberProgramme(TOKEN, 'c1', 'p2', {
          programmeDisplay: 'Shown',
          bioOverride: undefined,
        }),
      'POST',
      `${C}/c1/members/p2/programme`,
      { programmeDisplay: 'Shown' },
    ],
    [
      'a cleared programme bio',
      () => api.setMemberProgramme(TOKEN, 'c1', 'p2', { bioOverride: null }),
      'POST',
      `${C}/c1/members/p2/programme`,
      { bioOverride: null },
    ],
    [
      'my bio',
      () => api.setMyCircleBio(TOKEN, 'c1', '<p>Hi</p>'),
      'POST',
      `${C}/c1/bio`,
      { bio: '<p>Hi</p>' },
    ],
    ['combined rows', () => api.fetchCombinedCircles(TOKEN), 'GET', `${C}/combined`, undefined],
    [
      'combined members',
      () => api.fetchCombinedMembers(TOKEN, { type: 'FriendGroup' }),
      'GET',
      `${C}/combined/members?type=FriendGroup`,
      undefined,
    ],
    [
      'combined members around an anchor',
      () =>
        api.fetchCombinedMembers(TOKEN, { limit: 50, after: 'x', anchor: 'a 1', type: 'Family' }),
      'GET',
      `${C}/combined/members?type=Family&anchor=a+1&after=x&limit=50`,
      undefined,
    ],
  ])('%s', async (_, call, method, path, sentBody) => {
    await call();
    expect(sent).toEqual([{ method, path, body: sentBody }]);
  });

  it('sends the token everywhere but to the preview', async () => {
    const fetchSpy = vi.mocked(fetch);
    await api.fetchCircle(TOKEN, 'c1');
    await api.fetchCirclePreview('c1');
    const headers = fetchSpy.mock.calls.map(([, init]) => new Headers(init?.headers));
    expect(headers.map((each) => each.get('Authorization'))).toEqual(['Bearer tok', null]);
  });
});

describe('ids in paths', () => {
  it.each<[string, (id: string) => Promise<unknown>, string]>([
    ['a leave', (id) => api.leaveCircle(TOKEN, id), `${C}/x%2F..%2F..%2Fcircles%2FY%2Fleave/leave`],
    ['a circle', (id) => api.fetchCircle(TOKEN, id), `${C}/x%2F..%2F..%2Fcircles%2FY%2Fleave`],
    [
      'a member',
      (id) => api.removeCircleMember(TOKEN, 'c1', id),
      `${C}/c1/members/x%2F..%2F..%2Fcircles%2FY%2Fleave`,
    ],
  ])('keep "x/../../circles/Y/leave" one segment in %s', async (_, call, path) => {
    await call('x/../../circles/Y/leave');
    expect(sent.map((each) => each.path)).toEqual([path]);
  });

  it.each(['..', '.', ''])('refuse %j as a rejection, without a call', async (id) => {
    await expect(api.fetchCircle(TOKEN, id)).rejects.toThrow('cannot be a service path');
    await expect(api.setCircleMemberRole(TOKEN, 'c1', id, 'Member')).rejects.toThrow();
    await expect(api.fetchCirclePreview(id)).rejects.toThrow();
    expect(sent).toEqual([]);
  });
});

describe('answers', () => {
  it('give a page of circles without records lacking an id, and no cursor when absent', async () => {
    body = { items: [{ id: 'c1', name: 'A' }, { name: 'no id' }], nextCursor: 'n2' };
    const page = await api.fetchCircles(TOKEN);
    expect([page.items.map((item) => item.id), page.nextCursor]).toEqual([['c1'], 'n2']);
    body = {};
    expect(await api.fetchCircleChildren(TOKEN, 'c1')).toEqual({ items: [], nextCursor: null });
    expect(await api.fetchCombinedCircles(TOKEN)).toEqual([]);
  });

  it('give suggestions from a bare list', async () => {
    body = [
      { circle: { id: 'c1', type: 'Location' }, count: 4 },
      { circle: null, count: 2 },
    ];
    const suggestions = await api.fetchSuggestedCircles(TOKEN);
    expect(suggestions.map((each) => [each.circle.id, each.count])).toEqual([['c1', 4]]);
  });

  it('give combined members with the circles they are in', async () => {
    body = {
      items: [
        {
          playerId: 'p2',
          role: 'Member',
          joinedUtc: '2024-01-02T03:04:05',
          circles: [{ id: 'c1' }],
        },
      ],
    };
    const page = await api.fetchCombinedMembers(TOKEN, { type: 'Family' });
    expect(page.items[0]).toMatchObject({
      joinedUtc: '2024-01-02T03:04:05Z',
      circles: [{ id: 'c1' }],
    });
  });

  it('give the conversation a chat opens', async () => {
    body = { targetKind: 'Direct', targetId: 't1' };
    expect(await api.startCircleChat(TOKEN, 'c1', 'p2')).toEqual({
      targetKind: 'Direct',
      targetId: 't1',
    });
  });
});

describe('uploadCircleImage', () => {
  const fetchMock = vi.fn<typeof fetch>();
  beforeEach(() => {
    fetchMock.mockReset();
    vi.stubGlobal('fetch', fetchMock);
  });

  it('posts the picture as "circle.jpg" and gives the circle back', async () => {
    fetchMock.mockResolvedValueOnce(new Response('{"id":"c1","imageUrl":"https://x/c.jpg"}'));
    const circle = await api.uploadCircleImage(TOKEN, 'c 1', new Blob(['jpeg']));
    expect(circle).toMatchObject({ id: 'c1', imageUrl: 'https://x/c.jpg' });
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(new URL(url as string).pathname).toBe(`${C}/c%201/image`);
    expect(((init?.body as FormData).get('file') as File).name).toBe('circle.jpg');
  });

  it('fails with the upload failure code when the service gives none', async () => {
    fetchMock.mockResolvedValueOnce(new Response('<html>oops</html>', { status: 400 }));
    const error = await api.uploadCircleImage(TOKEN, 'c1', new Blob(['jpeg'])).catch((e) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({
      kind: 'client',
      status: 400,
      message: 'That picture could not be uploaded.',
      code: 'image_upload_failed',
    });
  });
});
