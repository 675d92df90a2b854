// The provider's tables. Channels, messages, calls and send-audio grants are kept; who is
// connected and who is in a call right now are not.
import { applySchema } from '../core/storage.ts';
import type { EmulatorContext } from '../core/area.ts';

const STEPS = [
  `CREATE TABLE provider_secret (id INTEGER PRIMARY KEY CHECK (id = 1), key BLOB NOT NULL);
   CREATE TABLE provider_users (id TEXT PRIMARY KEY, name TEXT, image TEXT);
   CREATE TABLE provider_channels (
     type TEXT NOT NULL, id TEXT NOT NULL, created_at TEXT NOT NULL, PRIMARY KEY (type, id));
   CREATE TABLE provider_channel_members (
     type TEXT NOT NULL, id TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (type, id, user_id));
   CREATE TABLE provider_messages (
     seq INTEGER PRIMARY KEY AUTOINCREMENT,
     id TEXT NOT NULL UNIQUE,
     channel_type TEXT NOT NULL,
     channel_id TEXT NOT NULL,
     user_id TEXT NOT NULL,
     text TEXT,
     attachments TEXT NOT NULL,
     custom TEXT NOT NULL,
     created_at TEXT NOT NULL,
     updated_at TEXT,
     deleted_at TEXT);
   CREATE INDEX provider_messages_by_channel ON provider_messages (channel_type, channel_id, seq);
   CREATE TABLE provider_calls (
     type TEXT NOT NULL, id TEXT NOT NULL, custom TEXT NOT NULL, ended_at TEXT,
     PRIMARY KEY (type, id));
   CREATE TABLE provider_call_members (
     type TEXT NOT NULL, id TEXT NOT NULL, user_id TEXT NOT NULL,
     send_audio INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (type, id, user_id));
   CREATE TABLE provider_call_stretches (
     type TEXT NOT NULL, id TEXT NOT NULL, user_id TEXT NOT NULL,
     joined_at TEXT NOT NULL, left_at TEXT);
   CREATE INDEX provider_call_stretches_by_call ON provider_call_stretches (type, id);`,
];

const ready = new WeakSet<object>();

// Every entry point calls this, so the service's areas may use the provider before (or without)
// the socket server being attached.
export function ensureProviderSchema(ctx: EmulatorContext): void {
  if (ready.has(ctx.db)) return;
  applySchema(ctx.db, 'provider', STEPS);
  ready.add(ctx.db);
}
