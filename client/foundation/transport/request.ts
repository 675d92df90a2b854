// The one way to call the service: JSON in and out, the member's language, the bearer
// token, a time-out, every failure as an ApiError, and the offline flag kept up to date.
import { ApiError } from './apiError';
import { getCurrentLocale } from './locale';
import { setOffline } from './offline';
import { apiPath, serviceUrl, type ApiPath } from './paths';
import { reportAccepted, reportRefusal } from './standing';

export const DEFAULT_TIMEOUT_MS = 15_000;
export const REACHABILITY_POLL_MS = 10_000;
export const PROBE_TIMEOUT_MS = 5_000;

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface RequestOptions {
  method?: HttpMethod;
  body?: unknown; // any JSON value; absent means no body
  token?: string | null; // the session's bearer token; absent before sign-in
  timeoutMs?: number;
  signal?: AbortSignal; // the caller's own cancellation
}

// Resolves to the parsed JSON of the answer, or undefined when its body is empty.
export async function request<T = unknown>(
  path: ApiPath,
  options: RequestOptions = {},
): Promise<T | undefined> {
  const { method = 'GET', body, token, timeoutMs, signal } = options;
  const payload = body === undefined ? undefined : JSON.stringify(body);
  return underDeadline(path, { timeoutMs, signal }, async (deadline) => {
    const response = await fetch(serviceUrl(path), {
      method,
      headers: headersFor(token),
      body: payload,
      signal: deadline,
    });
    if (!response.ok) {
      const fields = await readErrorBody(response);
      if (token) reportRefusal(response.status, fields.code, fields.details, token);
      setOffline(false);
      throw new ApiError(
        response.status >= 500 ? 'server' : 'client',
        `Quellmark responded ${response.status} for ${method} ${path}`,
        { status: response.status, ...fields },
      );
    }
    if (token) reportAccepted();
    setOffline(false);
    const text = await response.text();
    if (text === '') return undefined;
    try {
      return JSON.parse(text) as T;
    } catch {
      throw new ApiError('parse', `Could not parse response from ${path}`);
    }
  });
}

// Runs one exchange with the service under a time-out (reading the answer included), joined to
// the caller's own cancellation. Whatever fails there without an ApiError got no answer: it becomes
// "timeout" or "network" and sets the offline flag, unless the caller cancelled it (search as you
// type drops the previous call on every keystroke, which says nothing about the network).
export async function underDeadline<T>(
  path: ApiPath,
  { timeoutMs = DEFAULT_TIMEOUT_MS, signal }: Pick<RequestOptions, 'timeoutMs' | 'signal'>,
  exchange: (deadline: AbortSignal) => Promise<T>,
): Promise<T> {
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, timeoutMs);
  const cancel = () => controller.abort();
  if (signal?.aborted) cancel();
  else signal?.addEventListener('abort', cancel, { once: true });

  try {
    return await exchange(controller.signal);
  } catch (error) {
    if (error instanceof ApiError) throw error;
    const cancelledByCaller = controller.signal.aborted && !timedOut;
    if (!cancelledByCaller) setOffline(true);
    if (controller.signal.aborted) throw new ApiError('timeout', `Request to ${path} timed out`);
    throw new ApiError('network', `Could not reach Quellmark at ${path}`);
  } finally {
    clearTimeout(timer);
    signal?.removeEventListener('abort', cancel);
  }
}

function headersFor(token: string | null | undefined): Record<string, string> {
  const headers: Record<string, string> = {
    'Content-Type': 'application/json',
    Accept: 'application/json',
    'Accept-Language': getCurrentLocale(),
  };
  if (token) headers.Authorization = `Bearer ${token}`;
  return headers;
}

// The service's error body, when it sent one: `error`, `code` and the whole object. A body that
// cannot be read or is not JSON is ignored.
async function readErrorBody(
  response: Response,
): Promise<Pick<ApiError, 'serverMessage' | 'code' | 'details'>> {
  let parsed: unknown;
  try {
    const text = await response.text();
    if (!text) return {};
    parsed = JSON.parse(text);
  } catch {
    return {};
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return {};
  const details = parsed as Record<string, unknown>;
  return {
    serverMessage: nonEmptyText(details.error),
    code: nonEmptyText(details.code),
    details,
  };
}

export function nonEmptyText(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

// The reachability probe: true when the service answered in time. Its only side effect is the one
// every call has on the offline flag.
export async function isReachable(): Promise<boolean> {
  try {
    await request(apiPath`/api/mobile/reachable`, { timeoutMs: PROBE_TIMEOUT_MS });
    return true;
  } catch {
    return false;
  }
}
