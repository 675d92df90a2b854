// What one area of the service brings to the emulator: its tables and its routes. Each area is one
// file under src/routes/, listed once in src/routes/index.ts.
import type { FastifyInstance } from 'fastify';
import type { Clock } from './clock.ts';
import type { Db } from './storage.ts';

export interface EmulatorContext {
  db: Db;
  clock: Clock;
}

export interface Area {
  name: string;
  // Append-only schema steps (see applySchema).
  schema?: readonly string[];
  routes(app: FastifyInstance, ctx: EmulatorContext): void;
  // Controls under /__test/ for this area's tests (acting as another member, say); registered
  // only with --test-control.
  testRoutes?(app: FastifyInstance, ctx: EmulatorContext): void;
  // Forgets what this area's controls changed in how the service behaves, on /__test/reset (data
  // stays).
  resetTest?(ctx: EmulatorContext): void;
}
