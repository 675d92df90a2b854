// Test control: another member issues a link, as the call does (a desktop-app address, since the
// control is not called from a page).
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { jsonBody } from '../../core/schemas.ts';
import { requireMember } from '../connections/steps.ts';
import { defaultIdentityId } from '../identities.ts';
import { idField } from '../terms/fields.ts';
import { ISSUE_FIELDS, issueLink, type IssueBody } from './issue.ts';

export function linkTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: Partial<IssueBody> & { as: string } }>(
    '/__test/links/issue',
    jsonBody({ ...ISSUE_FIELDS, as: idField }, ['as']),
    async (request) => {
      const { as, target, identityId, circleId } = request.body;
      requireMember(ctx, as);
      return issueLink(ctx, request, as, {
        target: target ?? (circleId ? 'circle' : 'identity'),
        identityId: identityId ?? defaultIdentityId(ctx, as),
        circleId: circleId ?? null,
      });
    },
  );
}
