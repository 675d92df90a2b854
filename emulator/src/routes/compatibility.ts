// The service's own build as it reports it. Tests move it ahead through
// /__test/backend-build to see the client's compatibility gate.
import type { Area, EmulatorContext } from '../core/area.ts';
import { BACKEND_BUILD } from '../core/backendBuild.ts';

type BackendBuild = Record<string, unknown>;

const overrides = new WeakMap<EmulatorContext, BackendBuild>();

export function backendBuildOf(ctx: EmulatorContext): BackendBuild {
  return overrides.get(ctx) ?? BACKEND_BUILD;
}

export const compatibility: Area = {
  name: 'compatibility',
  routes() {},
  testRoutes(app, ctx) {
    app.post<{ Body: BackendBuild }>(
      '/__test/backend-build',
      {
        schema: {
          body: {
            type: 'object',
            additionalProperties: false,
            properties: {
              version: { type: 'string' },
              changeset: { type: 'integer', minimum: 0 },
              display: { type: 'string' },
              breakingBefore: { type: 'integer', minimum: 0 },
              compatibleFrom: { type: 'integer', minimum: 0 },
              updateLinks: { type: 'object', additionalProperties: { type: 'string' } },
            },
          },
        },
      },
      async (request) => {
        const next = { ...BACKEND_BUILD, ...request.body };
        overrides.set(ctx, next);
        return next;
      },
    );
  },
};
