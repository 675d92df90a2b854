import { createMemoryRouter, matchRoutes, type RouteObject } from 'react-router';
import { FIRST_SCREEN, isAllowed, type ActiveGroup, type AccessGroup } from './accessGroups';

// The app keeps its own navigation history (a memory router) so that a change of access group can
// drop the screens of the group that closed, which a browser history cannot do. The address bar
// only mirrors the current screen.

type Router = ReturnType<typeof createMemoryRouter>;

export interface Entry {
  key: string;
  href: string;
}

let nextKey = 0;
const newKey = () => `ks${++nextKey}`;

export function currentAddress(): string {
  const { pathname, search, hash } = window.location;
  return `${pathname}${search}${hash}` || '/';
}

/** The access group of the screen an address shows; addresses no route claims are open. */
export function groupOf(routes: readonly RouteObject[], href: string): AccessGroup {
  const matches = matchRoutes(routes as RouteObject[], splitHref(href).pathname);
  const handle = matches?.[matches.length - 1]?.route.handle as { group?: AccessGroup } | undefined;
  return handle?.group ?? 'open';
}

export class AppHistory {
  readonly router: Router;
  private entries: Entry[];
  private index: number;
  private unsubscribe: () => void;

  constructor(
    private readonly routes: RouteObject[],
    entries: Entry[],
    index = entries.length - 1,
  ) {
    this.entries = entries;
    this.index = index;
    this.router = createMemoryRouter(routes, {
      initialEntries: entries.map((entry) => ({ ...splitHref(entry.href), key: entry.key })),
      initialIndex: index,
    });
    this.unsubscribe = this.router.subscribe((state) => {
      const { location, historyAction } = state;
      const href = `${location.pathname}${location.search}${location.hash}`;
      if (historyAction === 'PUSH') {
        this.entries = [...this.entries.slice(0, this.index + 1), { key: location.key, href }];
        this.index = this.entries.length - 1;
      } else if (historyAction === 'REPLACE') {
        this.entries = this.entries.map((e, i) =>
          i === this.index ? { key: location.key, href } : e,
        );
      } else {
        const found = this.entries.findIndex((e) => e.key === location.key);
        if (found >= 0) this.index = found;
      }
      mirrorAddress(href);
    });
  }

  static startingAt(routes: RouteObject[], href: string): AppHistory {
    return new AppHistory(routes, [{ key: newKey(), href }]);
  }

  get canGoBack() {
    return this.index > 0;
  }

  /** A new history after a change of access group: the closed group's screens leave it. */
  switchTo(active: ActiveGroup): AppHistory {
    const kept = this.entries.filter((entry) =>
      isAllowed(groupOf(this.routes, entry.href), active),
    );
    return new AppHistory(this.routes, [...kept, { key: newKey(), href: FIRST_SCREEN[active] }]);
  }

  dispose() {
    this.unsubscribe();
    this.router.dispose();
  }
}

function splitHref(href: string) {
  const url = new URL(href, 'http://x');
  return { pathname: url.pathname, search: url.search, hash: url.hash };
}

function mirrorAddress(href: string) {
  try {
    if (currentAddress() !== href) window.history.replaceState(window.history.state, '', href);
  } catch {
    // An address the page may not show (another origin) leaves the bar as it is.
  }
}
