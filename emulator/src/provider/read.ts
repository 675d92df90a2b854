// Reading fields of a client's frame; anything off is a `bad_frame` refusal.
import type { Attachment, Ref } from './channels.ts';
import { FrameError } from './errors.ts';

export type Frame = Record<string, unknown>;

const MAX_TEXT = 5000;
const MAX_ATTACHMENTS = 10;

function bad(message: string): never {
  throw new FrameError('bad_frame', message);
}

export function text(frame: Frame, field: string, max = 200): string {
  const value = frame[field];
  if (typeof value !== 'string' || value === '' || value.length > max) {
    bad(`${field} must be a text of 1 to ${max} characters.`);
  }
  return value;
}

export function ref(frame: Frame): Ref {
  return { type: text(frame, 'channelType'), id: text(frame, 'channelId') };
}

export function callRef(frame: Frame): Ref {
  return { type: text(frame, 'callType'), id: text(frame, 'callId') };
}

export function plainObject(value: unknown, field: string): Record<string, unknown> {
  if (value === undefined) return {};
  if (typeof value !== 'object' || value === null || Array.isArray(value)) {
    bad(`${field} must be an object.`);
  }
  return value as Record<string, unknown>;
}

function webUrl(value: unknown, field: string): string {
  let url: URL | null = null;
  try {
    url = typeof value === 'string' ? new URL(value) : null;
  } catch {
    url = null;
  }
  if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
    throw new FrameError('bad_attachment', `${field} must be an http(s) address.`);
  }
  return value as string;
}

function attachment(value: unknown): Attachment {
  const item = plainObject(value, 'attachment');
  const kind = text(item, 'type', 40);
  const result: Attachment = { type: kind, url: webUrl(item.url, 'url') };
  if (item.thumbUrl !== undefined) result.thumbUrl = webUrl(item.thumbUrl, 'thumbUrl');
  if (item.title !== undefined) result.title = text(item, 'title', 500);
  return result;
}

// Members' custom fields lose every ks_* field: those are the service's alone.
function memberCustom(value: unknown): Record<string, unknown> {
  const custom = plainObject(value, 'custom');
  return Object.fromEntries(Object.entries(custom).filter(([name]) => !name.startsWith('ks_')));
}

export function messageContent(frame: Frame) {
  const raw = frame.attachments ?? [];
  if (!Array.isArray(raw) || raw.length > MAX_ATTACHMENTS) {
    bad(`attachments must be a list of at most ${MAX_ATTACHMENTS}.`);
  }
  const attachments = raw.map(attachment);
  const body = frame.text ?? '';
  if (typeof body !== 'string' || body.length > MAX_TEXT) {
    bad(`text must be a text of at most ${MAX_TEXT} characters.`);
  }
  if (body.trim() === '' && attachments.length === 0) bad('A message needs text or attachments.');
  return { text: body, attachments, custom: memberCustom(frame.custom) };
}
