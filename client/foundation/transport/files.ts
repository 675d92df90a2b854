// The two calls that do not go through `request`: uploading a picked picture as a
// multipart form, and downloading a file. Both send only the Authorization header and leave the
// standing tracker alone. An upload keeps the offline flag and runs under the time-out as `request`
// does (with a longer deadline), so a picture sent into a dead connection fails like any other call; a download has no
// time-out (a long file may take its time) and lets a failure to connect through as it is.
import { ApiError } from './apiError';
import { serviceUrl, type ApiPath } from './paths';
import { setOffline } from './offline';
import { nonEmptyText, underDeadline } from './request';

export type PictureFileName = 'profile.jpg' | 'circle.jpg' | 'picture.jpg';

export const UPLOAD_FAILED_CODE = 'image_upload_failed';
const UPLOAD_FAILED_MESSAGE = 'That picture could not be uploaded.';
// A picture is far larger than a call's body; on a slow line it needs longer than a call does.
export const UPLOAD_TIMEOUT_MS = 60_000;

// Reads a picked image from its local address (a blob: or data: URL) into bytes.
export async function uploadPart(uri: string): Promise<Blob> {
  const response = await fetch(uri);
  if (!response.ok) throw new Error(`The picked image could not be read (${response.status}).`);
  return response.blob();
}

// Sends one picture as the form part "file". Resolves to the parsed answer, or undefined when the
// answer is empty. `signal` lets the screen that started it cancel it when it goes away.
export async function uploadImage<T = unknown>(
  path: ApiPath,
  image: Blob | string,
  fileName: PictureFileName,
  token: string,
  signal?: AbortSignal,
): Promise<T | undefined> {
  const bytes = typeof image === 'string' ? await uploadPart(image) : image;
  const form = new FormData();
  form.append('file', bytes, fileName);
  return underDeadline(path, { timeoutMs: UPLOAD_TIMEOUT_MS, signal }, async (deadline) => {
    const response = await fetch(serviceUrl(path), {
      method: 'POST',
      headers: authorization(token),
      body: form,
      signal: deadline,
    });
    setOffline(false);
    const text = await response.text();
    const parsed = parseOrUndefined(text);
    if (!response.ok) {
      const body = asObject(parsed);
      const serverMessage = nonEmptyText(body?.error);
      throw new ApiError(kindOf(response.status), serverMessage ?? UPLOAD_FAILED_MESSAGE, {
        status: response.status,
        serverMessage,
        code: nonEmptyText(body?.code) ?? UPLOAD_FAILED_CODE,
      });
    }
    if (text === '') return undefined;
    if (parsed === undefined) {
      throw new ApiError('parse', `Could not parse response from ${path}`);
    }
    return parsed as T;
  });
}

export interface DownloadedFile {
  blob: Blob;
  fileName: string | null; // from the answer's Content-Disposition, when it names one
}

export async function downloadFile(path: ApiPath, token: string): Promise<DownloadedFile> {
  const response = await fetch(serviceUrl(path), { headers: authorization(token) });
  if (!response.ok) {
    const body = asObject(parseOrUndefined(await response.text().catch(() => '')));
    const serverMessage = nonEmptyText(body?.error);
    throw new ApiError(kindOf(response.status), serverMessage ?? `HTTP ${response.status}`, {
      status: response.status,
      serverMessage,
      code: nonEmptyText(body?.code),
    });
  }
  return {
    blob: await response.blob(),
    fileName: fileNameFromDisposition(response.headers.get('Content-Disposition')),
  };
}

// The file name of a Content-Disposition header: `filename*` (RFC 5987) first, then `filename`,
// quoted or not. Any folder part is dropped.
export function fileNameFromDisposition(header: string | null): string | null {
  if (!header) return null;
  const extended = /filename\*\s*=\s*([^']*)'[^']*'([^;]+)/i.exec(header);
  let name: string | undefined;
  if (extended?.[2]) {
    try {
      name = decodeURIComponent(extended[2].trim());
    } catch {
      name = undefined;
    }
  }
  if (name === undefined) {
    const plain = /filename\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^;]+))/i.exec(header);
    name = plain?.[1]?.replace(/\\(.)/g, '$1') ?? plain?.[2]?.trim();
  }
  const base = name?.split(/[/\\]/).pop()?.trim();
  return base ? base : null;
}

function authorization(token: string): Record<string, string> {
  return { Authorization: `Bearer ${token}` };
}

function kindOf(status: number): 'server' | 'client' {
  return status >= 500 ? 'server' : 'client';
}

function parseOrUndefined(text: string): unknown {
  if (text === '') return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

function asObject(value: unknown): Record<string, unknown> | undefined {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : undefined;
}
