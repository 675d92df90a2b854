import type { Browser, BrowserContext, Page, Request } from 'playwright-core';
import { auditScreen, describeFindings } from './accessibility';

// Every page a browser test opens is audited for accessibility without the test asking: before the
// test acts on a page whose address changed since the last audit (the client's router changes it
// without loading a page), and once more before the page closes. Auditing right before the next
// action checks the screen the test saw, after it waited for that screen to show; a page whose
// screen has findings fails the action with them.

// Methods of pages, locators, frames, keyboard and mouse that act on what the page shows.
const ACTIONS = new Set([
  'goto',
  'reload',
  'goBack',
  'goForward',
  'close',
  'click',
  'dblclick',
  'tap',
  'hover',
  'focus',
  'fill',
  'clear',
  'press',
  'pressSequentially',
  'type',
  'insertText',
  'check',
  'uncheck',
  'setChecked',
  'selectOption',
  'setInputFiles',
  'selectText',
  'dispatchEvent',
  'dragTo',
  'dragAndDrop',
  'down',
  'up',
  'move',
  'wheel',
]);
const INPUT_DEVICES = new Set(['keyboard', 'mouse', 'touchscreen']);
// A request the client never finishes (a stalled upload) must not hold the audit up for ever.
const LONGEST_NETWORK_WAIT_MS = 5_000;

type Opener = Browser | BrowserContext;
type Method = (...args: unknown[]) => unknown;

/** The browser with every page it opens (directly or through a new context) audited. */
export function auditedBrowser(browser: Browser, clientOrigin: string): Browser {
  return withAuditedPages(browser, clientOrigin);
}

function withAuditedPages<T extends Opener>(opener: T, clientOrigin: string): T {
  return new Proxy(opener, {
    get(target, property) {
      const value: unknown = Reflect.get(target, property, target);
      if (typeof value !== 'function') return value;
      const call = (args: unknown[]) => (value as Method).apply(target, args);
      if (property === 'newPage')
        return async (...args: unknown[]) => auditedPage((await call(args)) as Page, clientOrigin);
      if (property === 'newContext')
        return async (...args: unknown[]) =>
          withAuditedPages((await call(args)) as BrowserContext, clientOrigin);
      return value.bind(target);
    },
  });
}

function auditedPage(page: Page, clientOrigin: string): Page {
  const network = requestTracker(page);
  let audited = page.url();

  const audit = async () => {
    const address = page.url();
    audited = address;
    // Only the client's own screens; not the service's pages a test passes through.
    if (new URL(address).origin !== clientOrigin) return;
    await network.idle();
    const findings = await auditScreen(page);
    if (findings.length === 0) return;
    const { pathname, search } = new URL(address);
    const shot = `artifacts/accessibility${pathname.replace(/\W+/g, '-')}.png`;
    await page.screenshot({ path: shot });
    throw new Error(`${describeFindings(pathname + search, findings)}\nThe screen: e2e/${shot}`);
  };

  return guarded(page, async (action) => {
    if (action !== 'close') {
      if (page.url() !== audited) await audit();
      return;
    }
    if (page.isClosed()) return;
    try {
      await audit();
    } catch (error) {
      await page.close();
      throw error;
    }
  });
}

// Wraps a page, and each locator, frame and input device reached from it, so that its actions
// wait for `before` first.
function guarded<T extends object>(target: T, before: (action: string) => Promise<void>): T {
  return new Proxy(target, {
    get(object, property) {
      const value: unknown = Reflect.get(object, property, object);
      if (typeof property !== 'string') return value;
      if (INPUT_DEVICES.has(property)) return guarded(value as object, before);
      if (typeof value !== 'function') return value;
      const method = value as Method;
      if (ACTIONS.has(property))
        return async (...args: unknown[]) => {
          await before(property);
          return method.apply(object, args);
        };
      return (...args: unknown[]) => {
        const result = method.apply(object, args);
        return isLocatorLike(result) && result !== object ? guarded(result, before) : result;
      };
    },
  });
}

// Locators, frame locators and frames: whatever can find elements to act on.
function isLocatorLike(value: unknown): value is object {
  return typeof value === 'object' && value !== null && 'getByRole' in value;
}

function requestTracker(page: Page) {
  const pending = new Set<Request>();
  let waiting: (() => void)[] = [];
  const finished = (request: Request) => {
    pending.delete(request);
    if (pending.size > 0) return;
    for (const wake of waiting) wake();
    waiting = [];
  };
  page.on('request', (request) => pending.add(request));
  page.on('requestfinished', finished);
  page.on('requestfailed', finished);
  return {
    idle: (): Promise<void> => {
      if (pending.size === 0) return Promise.resolve();
      return new Promise((resolve) => {
        const timer = setTimeout(resolve, LONGEST_NETWORK_WAIT_MS);
        waiting.push(() => {
          clearTimeout(timer);
          resolve();
        });
      });
    },
  };
}
