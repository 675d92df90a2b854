// The term taxonomy everybody shares (interests and skills, with names in many languages,
// descriptions and broader and narrower terms) and each member's lists of terms per scope.
import type { Area } from '../core/area.ts';
import { browseRoutes } from './terms/browse.ts';
import { editRoutes } from './terms/edits.ts';
import { reviewRoutes, reviewTestRoutes } from './terms/review.ts';
import { scopeTermRoutes } from './terms/scopeTerms.ts';
import { plantStarter, STARTER_SCHEMA } from './terms/starter.ts';

export {
  assertScopeIsCallers,
  callersChain,
  scopeMember,
  type Scope,
  type ScopeKind,
} from './terms/scopes.ts';
export { scopeTermCount } from './terms/scopeTerms.ts';

export const terms: Area = {
  name: 'terms',
  schema: [
    `CREATE TABLE terms (
       id TEXT PRIMARY KEY,
       kind TEXT NOT NULL,
       created_by TEXT,
       created_utc TEXT NOT NULL,
       last_reviewed_utc TEXT
     );
     CREATE TABLE term_names (
       id TEXT PRIMARY KEY,
       term_id TEXT NOT NULL,
       locale TEXT NOT NULL,
       name TEXT NOT NULL,
       is_primary INTEGER NOT NULL
     );
     CREATE INDEX term_names_term ON term_names (term_id);
     CREATE TABLE term_descriptions (
       term_id TEXT NOT NULL,
       locale TEXT NOT NULL,
       text TEXT NOT NULL,
       PRIMARY KEY (term_id, locale)
     );
     CREATE TABLE term_links (
       parent_id TEXT NOT NULL,
       child_id TEXT NOT NULL,
       PRIMARY KEY (parent_id, child_id)
     );
     CREATE INDEX term_links_child ON term_links (child_id);
     CREATE TABLE scope_terms (
       scope_kind TEXT NOT NULL,
       scope_id TEXT NOT NULL,
       term_id TEXT NOT NULL,
       member_id TEXT,
       mode TEXT NOT NULL,
       direction TEXT,
       weight INTEGER,
       PRIMARY KEY (scope_kind, scope_id, term_id)
     );
     CREATE INDEX scope_terms_term ON scope_terms (term_id);
     CREATE TABLE term_reports (
       id TEXT PRIMARY KEY,
       term_id TEXT NOT NULL,
       player_id TEXT NOT NULL,
       reason TEXT NOT NULL,
       details TEXT,
       reporter_identity_id TEXT,
       locale TEXT NOT NULL,
       created_utc TEXT NOT NULL
     );
     ${STARTER_SCHEMA}`,
  ],
  routes(app, ctx) {
    // Every start plants what the starter taxonomy gained since this store last saw it.
    plantStarter(ctx);
    browseRoutes(app, ctx);
    editRoutes(app, ctx);
    scopeTermRoutes(app, ctx);
    reviewRoutes(app, ctx);
  },
  testRoutes: reviewTestRoutes,
};
