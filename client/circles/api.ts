// The service calls of circles, each taking the session's token first (only the preview, open to
// anyone holding a link, takes none). Ids only ever reach a path through `apiPath`, which encodes
// each as one segment and refuses "." and ".."; every function is async, so a refused id arrives
// as a rejection the caller shows like any failure.
import {
  apiPath,
  request,
  uploadImage,
  withQuery,
  type ApiPath,
  type HttpMethod,
} from '../foundation/transport';
import { asRaw, list, text, textOrNull } from '../foundation/transport/serviceFields';
import {
  normalize,
  normalizeCircles,
  normalizeCombinedMember,
  normalizeCombinedRows,
  normalizeMember,
  normalizeMembers,
  normalizePreview,
  normalizeSuggestions,
  type Circle,
  type CircleInput,
  type CircleMember,
  type CirclePatch,
  type CirclePreview,
  type CircleRole,
  type CircleSharingPatch,
  type CircleType,
  type CombinedMember,
  type CombinedRow,
  type CombinedType,
  type LocationSuggestion,
  type ProgrammeDisplay,
} from './records';

export interface Page<T> {
  items: T[];
  nextCursor: string | null;
}

export interface CirclesQuery {
  type?: CircleType;
  active?: boolean;
  after?: string;
  limit?: number;
}

export interface PageQuery {
  after?: string;
  limit?: number;
}

export interface ChildrenQuery extends PageQuery {
  type?: CircleType;
}

export interface CombinedMembersQuery extends PageQuery {
  type: CombinedType;
  anchor?: string;
}

// Degrees of the map area to look in.
export interface Bounds {
  south: number;
  west: number;
  north: number;
  east: number;
}

export interface ProgrammeChange {
  programmeDisplay?: ProgrammeDisplay;
  bioOverride?: string | null;
}

// The conversation a chat with a member opens.
export interface ChatTarget {
  targetKind: string;
  targetId: string;
}

const CIRCLES = apiPath`/api/mobile/circles`;
const circlePath = (id: string) => apiPath`/api/mobile/circles/${id}`;
const memberPath = (id: string, playerId: string) =>
  apiPath`/api/mobile/circles/${id}/members/${playerId}`;

function send(token: string, path: ApiPath, method: HttpMethod, body?: unknown) {
  return request(path, { method, token, body });
}

function pageOf<T>(answer: unknown, normalizeItems: (items: unknown) => T[]): Page<T> {
  const raw = asRaw(answer);
  return { items: normalizeItems(raw.items), nextCursor: textOrNull(raw.nextCursor) };
}

// A list the service may send bare or inside `items`.
const itemsOf = (answer: unknown) => (Array.isArray(answer) ? answer : asRaw(answer).items);

export async function fetchCircles(
  token: string,
  query: CirclesQuery = {},
  signal?: AbortSignal,
): Promise<Page<Circle>> {
  const { type, active, after, limit } = query;
  const path = withQuery(CIRCLES, { type, active, after, limit });
  return pageOf(await request(path, { token, signal }), normalizeCircles);
}

export async function fetchCirclesNear(token: string, bounds: Bounds): Promise<Circle[]> {
  const { south, west, north, east } = bounds;
  const path = withQuery(apiPath`/api/mobile/circles/near`, { south, west, north, east });
  return normalizeCircles(itemsOf(await request(path, { token })));
}

export async function fetchCirclePreview(id: string): Promise<CirclePreview> {
  return normalizePreview(await request(apiPath`/api/mobile/circles/${id}/preview`));
}

export async function fetchCircle(token: string, id: string): Promise<Circle> {
  return normalize(await request(circlePath(id), { token }));
}

// `image` is the picked picture's bytes or its local address (blob: or data:).
export async function uploadCircleImage(
  token: string,
  id: string,
  image: Blob | string,
  signal?: AbortSignal,
): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/image`;
  return normalize(await uploadImage(path, image, 'circle.jpg', token, signal));
}

export async function deleteCircleImage(token: string, id: string): Promise<Circle> {
  return normalize(await send(token, apiPath`/api/mobile/circles/${id}/image`, 'DELETE'));
}

export async function createCircle(token: string, input: CircleInput): Promise<Circle> {
  return normalize(await send(token, CIRCLES, 'POST', input));
}

export async function updateCircle(token: string, id: string, patch: CirclePatch): Promise<Circle> {
  return normalize(await send(token, circlePath(id), 'PATCH', patch));
}

export async function setCircleNotifications(
  token: string,
  id: string,
  messages: boolean,
  calls: boolean,
): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/notifications`;
  return normalize(await send(token, path, 'POST', { messages, calls }));
}

export async function joinCircle(token: string, id: string, identityId: string): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/join`;
  return normalize(await send(token, path, 'POST', { identityId }));
}

export async function setCircleIdentity(
  token: string,
  id: string,
  identityId: string,
): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/identity`;
  return normalize(await send(token, path, 'POST', { identityId }));
}

export async function deleteCircle(token: string, id: string): Promise<void> {
  await send(token, circlePath(id), 'DELETE');
}

export async function leaveCircle(token: string, id: string): Promise<void> {
  await send(token, apiPath`/api/mobile/circles/${id}/leave`, 'POST');
}

export async function fetchCircleMembers(
  token: string,
  id: string,
  query: PageQuery = {},
): Promise<Page<CircleMember>> {
  const { after, limit } = query;
  const path = withQuery(apiPath`/api/mobile/circles/${id}/members`, { after, limit });
  return pageOf(await request(path, { token }), normalizeMembers);
}

export async function fetchCircleChildren(
  token: string,
  id: string,
  query: ChildrenQuery = {},
): Promise<Page<Circle>> {
  const { type, after, limit } = query;
  const path = withQuery(apiPath`/api/mobile/circles/${id}/children`, { type, after, limit });
  return pageOf(await request(path, { token }), normalizeCircles);
}

export async function addCircleMember(
  token: string,
  id: string,
  playerId: string,
  role: CircleRole,
): Promise<CircleMember> {
  const path = apiPath`/api/mobile/circles/${id}/members`;
  return normalizeMember(await send(token, path, 'POST', { playerId, role }));
}

export async function setCircleMemberRole(
  token: string,
  id: string,
  playerId: string,
  role: CircleRole,
): Promise<CircleMember> {
  const path = apiPath`/api/mobile/circles/${id}/members/${playerId}/role`;
  return normalizeMember(await send(token, path, 'POST', { role }));
}

export async function removeCircleMember(
  token: string,
  id: string,
  playerId: string,
): Promise<void> {
  await send(token, memberPath(id, playerId), 'DELETE');
}

export async function fetchSuggestedCircles(token: string): Promise<LocationSuggestion[]> {
  const answer = await request(apiPath`/api/mobile/circles/suggested`, { token });
  return normalizeSuggestions(itemsOf(answer));
}

export async function confirmLocationJoin(
  token: string,
  id: string,
  identityId: string,
): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/confirm-location-join`;
  return normalize(await send(token, path, 'POST', { identityId }));
}

export async function dismissLocationJoin(token: string, id: string): Promise<void> {
  await send(token, apiPath`/api/mobile/circles/${id}/dismiss-location-join`, 'POST');
}

export async function setCircleIntroductionsOptIn(
  token: string,
  id: string,
  optIn: boolean,
): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/introductions/opt-in`;
  return normalize(await send(token, path, 'POST', { optIn }));
}

export async function setCircleSharing(
  token: string,
  id: string,
  patch: CircleSharingPatch,
): Promise<Circle> {
  const path = apiPath`/api/mobile/circles/${id}/sharing`;
  return normalize(await send(token, path, 'POST', patch));
}

export async function startCircleChat(
  token: string,
  id: string,
  playerId: string,
): Promise<ChatTarget> {
  const path = apiPath`/api/mobile/circles/${id}/chat/${playerId}`;
  const answer = asRaw(await send(token, path, 'POST'));
  return { targetKind: text(answer.targetKind), targetId: text(answer.targetId) };
}

// Sends only what is given: a facilitator's display choice and their bio on the programme.
export async function setMemberProgramme(
  token: string,
  id: string,
  playerId: string,
  change: ProgrammeChange,
): Promise<CircleMember> {
  const body = Object.fromEntries(
    Object.entries(change).filter(([, value]) => value !== undefined),
  );
  const path = apiPath`/api/mobile/circles/${id}/members/${playerId}/programme`;
  return normalizeMember(await send(token, path, 'POST', body));
}

export async function setMyCircleBio(
  token: string,
  id: string,
  bio: string | null,
): Promise<CircleMember> {
  return normalizeMember(
    await send(token, apiPath`/api/mobile/circles/${id}/bio`, 'POST', { bio }),
  );
}

export async function fetchCombinedCircles(token: string): Promise<CombinedRow[]> {
  const answer = await request(apiPath`/api/mobile/circles/combined`, { token });
  return normalizeCombinedRows(itemsOf(answer));
}

export async function fetchCombinedMembers(
  token: string,
  query: CombinedMembersQuery,
): Promise<Page<CombinedMember>> {
  const { type, anchor, after, limit } = query;
  const path = withQuery(apiPath`/api/mobile/circles/combined/members`, {
    type,
    anchor,
    after,
    limit,
  });
  return pageOf(await request(path, { token }), (items) =>
    list(items)
      .map(normalizeCombinedMember)
      .filter((member) => member.playerId !== ''),
  );
}
