// Every area of the emulated service, in the order their tables are created. A new area is one
// file beside this one and one line here.
import type { Area } from '../core/area.ts';
import { account } from './account.ts';
import { accounts } from './accounts.ts';
import { appSessions } from './appSessions.ts';
import { barcodes } from './barcodes.ts';
import { circles } from './circles.ts';
import { compatibility } from './compatibility.ts';
import { connections } from './connections.ts';
import { emailSignup } from './emailSignup.ts';
import { identities } from './identities.ts';
import { links } from './links.ts';
import { media } from './media.ts';
import { memberSettings } from './memberSettings.ts';
import { membership } from './membership.ts';
import { pages } from './pages.ts';
import { places } from './places.ts';
import { presence } from './presence.ts';
import { ping } from './ping.ts';
import { reachable } from './reachable.ts';
import { recovery } from './recovery.ts';
import { reports } from './reports.ts';
import { resonance } from './resonance.ts';
import { standing } from './standing.ts';
import { talk } from './talk.ts';
import { terms } from './terms.ts';
import { webSignIn } from './webSignIn.ts';

export const AREAS: readonly Area[] = [
  reachable,
  accounts,
  account,
  places,
  membership,
  memberSettings,
  ping,
  pages,
  standing,
  compatibility,
  appSessions,
  emailSignup,
  webSignIn,
  recovery,
  media,
  identities,
  terms,
  connections,
  circles,
  links,
  barcodes,
  reports,
  resonance,
  talk,
  presence,
];
