// Every call that changes circles, as one table: the routes are made from it, and the test control
// that acts as another member runs the same entries, body checks included.
import type { EmulatorContext } from '../../core/area.ts';
import { idField } from '../terms/fields.ts';
import { FORM_FIELDS, PATCH_FIELDS } from './form.ts';
import { createCircle, deleteCircle, updateCircle } from './lifecycle.ts';
import { addMember, removeMember, setMemberProgramme, setMemberRole } from './members.ts';
import {
  joinCircle,
  leaveCircle,
  setCircleIdentity,
  setIntroductionsOptIn,
  setMyBio,
  setNotifications,
  setSharing,
  startChat,
} from './membership.ts';
import { circleRecord, memberRecord } from './records.ts';
import { LEVEL_FIELD } from './sharing.ts';
import { LOCATIONS, ROLES, storedCircle, type CircleRow } from './store.ts';
import { confirmLocationJoin, dismissLocationJoin } from './suggestions.ts';
import { presenceOf } from './tree.ts';

export interface CallArgs {
  playerId: string;
  circleId: string;
  otherId: string;
  // Checked against the entry's body schema before run.
  body: any;
}

export interface CircleCall {
  method: 'POST' | 'PATCH' | 'DELETE';
  path: string; // under /api/mobile/circles
  body?: { properties: Record<string, object>; required: string[] };
  // The answer, or null for an empty 204.
  run(ctx: EmulatorContext, args: CallArgs): unknown;
}

const circle = (ctx: EmulatorContext, row: CircleRow, viewer: string) =>
  circleRecord(ctx, storedCircle(ctx, row.id), viewer);

const member = (
  ctx: EmulatorContext,
  result: { row: CircleRow; playerId: string },
  viewer: string,
) => memberRecord(ctx, result.row, presenceOf(ctx, result.row, result.playerId)!, viewer);

const identityBody = { properties: { identityId: idField }, required: ['identityId'] };
const nullableText = (maxLength: number) => ({ type: ['string', 'null'], maxLength });

export const CALLS: Record<string, CircleCall> = {
  create: {
    method: 'POST',
    path: '',
    body: {
      properties: { ...FORM_FIELDS, identityId: idField, parentCircleId: nullableText(200) },
      required: ['name', 'type', 'visibility', 'identityId'],
    },
    run: (ctx, a) => circle(ctx, createCircle(ctx, a.playerId, a.body), a.playerId),
  },
  update: {
    method: 'PATCH',
    path: '/:id',
    body: { properties: PATCH_FIELDS, required: [] },
    run: (ctx, a) => circle(ctx, updateCircle(ctx, a.playerId, a.circleId, a.body), a.playerId),
  },
  delete: {
    method: 'DELETE',
    path: '/:id',
    run: (ctx, a) => deleteCircle(ctx, a.playerId, a.circleId) ?? null,
  },
  notifications: {
    method: 'POST',
    path: '/:id/notifications',
    body: {
      properties: { messages: { type: 'boolean' }, calls: { type: 'boolean' } },
      required: ['messages', 'calls'],
    },
    run: (ctx, a) => circle(ctx, setNotifications(ctx, a.playerId, a.circleId, a.body), a.playerId),
  },
  join: {
    method: 'POST',
    path: '/:id/join',
    body: identityBody,
    run: (ctx, a) =>
      circle(ctx, joinCircle(ctx, a.playerId, a.circleId, a.body.identityId), a.playerId),
  },
  identity: {
    method: 'POST',
    path: '/:id/identity',
    body: identityBody,
    run: (ctx, a) =>
      circle(ctx, setCircleIdentity(ctx, a.playerId, a.circleId, a.body.identityId), a.playerId),
  },
  leave: {
    method: 'POST',
    path: '/:id/leave',
    run: (ctx, a) => leaveCircle(ctx, a.playerId, a.circleId) ?? null,
  },
  addMember: {
    method: 'POST',
    path: '/:id/members',
    body: { properties: { playerId: idField, role: { enum: ROLES } }, required: ['playerId'] },
    run: (ctx, a) => member(ctx, addMember(ctx, a.playerId, a.circleId, a.body), a.playerId),
  },
  setRole: {
    method: 'POST',
    path: '/:id/members/:playerId/role',
    body: { properties: { role: { enum: ROLES } }, required: ['role'] },
    run: (ctx, a) =>
      member(ctx, setMemberRole(ctx, a.playerId, a.circleId, a.otherId, a.body.role), a.playerId),
  },
  programme: {
    method: 'POST',
    path: '/:id/members/:playerId/programme',
    body: {
      properties: {
        programmeDisplay: { enum: ['Default', 'Shown', 'Hidden'] },
        bioOverride: nullableText(100_000),
      },
      required: [],
    },
    run: (ctx, a) =>
      member(ctx, setMemberProgramme(ctx, a.playerId, a.circleId, a.otherId, a.body), a.playerId),
  },
  removeMember: {
    method: 'DELETE',
    path: '/:id/members/:playerId',
    run: (ctx, a) => removeMember(ctx, a.playerId, a.circleId, a.otherId) ?? null,
  },
  optIn: {
    method: 'POST',
    path: '/:id/introductions/opt-in',
    body: { properties: { optIn: { type: 'boolean' } }, required: ['optIn'] },
    run: (ctx, a) =>
      circle(ctx, setIntroductionsOptIn(ctx, a.playerId, a.circleId, a.body.optIn), a.playerId),
  },
  sharing: {
    method: 'POST',
    path: '/:id/sharing',
    body: {
      properties: {
        visibility: LEVEL_FIELD,
        location: { enum: LOCATIONS },
        locationAnyIdentity: { type: 'boolean' },
        allowChat: { type: 'boolean' },
        allowConnecting: { type: 'boolean' },
      },
      required: [],
    },
    run: (ctx, a) => circle(ctx, setSharing(ctx, a.playerId, a.circleId, a.body), a.playerId),
  },
  bio: {
    method: 'POST',
    path: '/:id/bio',
    body: { properties: { bio: nullableText(100_000) }, required: ['bio'] },
    run: (ctx, a) =>
      member(
        ctx,
        { row: setMyBio(ctx, a.playerId, a.circleId, a.body.bio), playerId: a.playerId },
        a.playerId,
      ),
  },
  chat: {
    method: 'POST',
    path: '/:id/chat/:playerId',
    run: (ctx, a) => startChat(ctx, a.playerId, a.circleId, a.otherId),
  },
  confirmLocationJoin: {
    method: 'POST',
    path: '/:id/confirm-location-join',
    body: identityBody,
    run: (ctx, a) =>
      circle(ctx, confirmLocationJoin(ctx, a.playerId, a.circleId, a.body.identityId), a.playerId),
  },
  dismissLocationJoin: {
    method: 'POST',
    path: '/:id/dismiss-location-join',
    run: (ctx, a) => dismissLocationJoin(ctx, a.playerId, a.circleId) ?? null,
  },
};
