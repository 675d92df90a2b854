import { API_BASE_URL } from '../buildInfo';
import { ApiError } from './apiError';
import {
  downloadFile,
  fileNameFromDisposition,
  uploadImage,
  uploadPart,
  UPLOAD_TIMEOUT_MS,
} from './files';
import { getOfflineSnapshot, setOffline } from './offline';
import { apiPath } from './paths';
import { setStandingReporter } from './standing';

const fetchMock = vi.fn<typeof fetch>();

beforeEach(() => {
  fetchMock.mockReset();
  vi.stubGlobal('fetch', fetchMock);
});

afterEach(() => {
  vi.unstubAllGlobals();
  setStandingReporter(null);
  setOffline(false);
});

const IMAGE_PATH = apiPath`/api/mobile/identities/${'id 1'}/image`;

function answer(status: number, body = '', headers: Record<string, string> = {}) {
  return new Response(status === 204 ? null : body, { status, headers });
}

async function failure(call: Promise<unknown>): Promise<unknown> {
  return call.then(
    () => {
      throw new Error('expected a failure');
    },
    (e: unknown) => e,
  );
}

describe('uploadImage', () => {
  it('posts one part "file" with the file name and only the Authorization header', async () => {
    fetchMock.mockResolvedValueOnce(answer(200, '{"imageUrl":"https://x/p.png","nickname":"R"}'));
    const image = new Blob([new Uint8Array([1, 2, 3])], { type: 'image/jpeg' });
    const result = await uploadImage(IMAGE_PATH, image, 'profile.jpg', 'tok');
    expect(result).toEqual({ imageUrl: 'https://x/p.png', nickname: 'R' });
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(url).toBe(`${API_BASE_URL}/api/mobile/identities/id%201/image`);
    expect(init?.method).toBe('POST');
    expect(init?.headers).toEqual({ Authorization: 'Bearer tok' });
    const form = init?.body as FormData;
    const file = form.get('file') as File;
    expect(file.name).toBe('profile.jpg');
    expect(file.size).toBe(3);
    expect([...form.keys()]).toEqual(['file']);
  });

  it('reads a picked image from its local address first', async () => {
    // The page's own Blob, as the browser's fetch gives it for a picked image.
    const picked = { ok: true, status: 200, blob: async () => new Blob(['jpeg bytes']) };
    fetchMock.mockResolvedValueOnce(picked as Response).mockResolvedValueOnce(answer(204));
    expect(await uploadImage(IMAGE_PATH, 'blob:picked', 'circle.jpg', 'tok')).toBeUndefined();
    expect(fetchMock.mock.calls[0]![0]).toBe('blob:picked');
    const file = (fetchMock.mock.calls[1]![1]?.body as FormData).get('file') as File;
    expect(file.name).toBe('circle.jpg');
  });

  it('fails with the reader status when the picked image cannot be read', async () => {
    fetchMock.mockResolvedValueOnce(answer(404));
    await expect(uploadPart('blob:gone')).rejects.toThrow(
      'The picked image could not be read (404).',
    );
  });

  it.each<[string, number, string, Partial<ApiError>]>([
    [
      'the service error and code',
      413,
      '{"error":"That picture is too large.","code":"image_too_large","max":5}',
      {
        kind: 'client',
        status: 413,
        message: 'That picture is too large.',
        serverMessage: 'That picture is too large.',
        code: 'image_too_large',
        details: undefined,
      },
    ],
    [
      'its own message and code when the service gives none',
      502,
      'Bad gateway',
      {
        kind: 'server',
        status: 502,
        message: 'That picture could not be uploaded.',
        serverMessage: undefined,
        code: 'image_upload_failed',
      },
    ],
  ])('fails with %s', async (_name, status, body, expected) => {
    fetchMock.mockResolvedValueOnce(answer(status, body));
    const error = await failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'));
    expect(error).toBeInstanceOf(ApiError);
    for (const [field, value] of Object.entries(expected)) {
      expect((error as Record<string, unknown>)[field], field).toEqual(value);
    }
  });

  it.each<[string, () => Response, Partial<ApiError>]>([
    [
      'an HTML error page',
      () => answer(503, '<!doctype html><title>Down</title>'),
      { kind: 'server', status: 503, serverMessage: undefined, code: 'image_upload_failed' },
    ],
    [
      'an empty error body',
      () => answer(400),
      { kind: 'client', status: 400, message: 'That picture could not be uploaded.' },
    ],
    [
      'an HTML page with a success status',
      () => answer(200, '<html>proxy login</html>'),
      { kind: 'parse', status: undefined },
    ],
  ])('turns %s into an ApiError, clearing the offline flag', async (_name, reply, expected) => {
    setOffline(true);
    fetchMock.mockResolvedValueOnce(reply());
    const error = await failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'));
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject(expected);
    expect(getOfflineSnapshot()).toBe(false);
  });

  it('fails as "network" and sets the offline flag when the service cannot be reached', async () => {
    fetchMock.mockRejectedValueOnce(new TypeError('Failed to fetch'));
    const error = await failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'));
    expect(error).toMatchObject({ kind: 'network' });
    expect(getOfflineSnapshot()).toBe(true);
  });

  it('gives up after the time-out as "timeout" and sets the offline flag', async () => {
    vi.useFakeTimers();
    try {
      fetchMock.mockImplementationOnce(silentService);
      const upload = failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'));
      await vi.advanceTimersByTimeAsync(UPLOAD_TIMEOUT_MS - 1);
      expect(getOfflineSnapshot()).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(await upload).toMatchObject({ kind: 'timeout' });
      expect(getOfflineSnapshot()).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });

  it('leaves the offline flag alone when its screen cancels it', async () => {
    fetchMock.mockImplementationOnce(silentService);
    const screen = new AbortController();
    const upload = failure(
      uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok', screen.signal),
    );
    screen.abort();
    expect(await upload).toMatchObject({ kind: 'timeout' });
    expect(getOfflineSnapshot()).toBe(false);
  });

  it('leaves the standing tracker alone', async () => {
    const tracker = { noteRefusal: vi.fn(), noteAccepted: vi.fn() };
    setStandingReporter(tracker);
    fetchMock.mockResolvedValueOnce(answer(401, '{"code":"account_not_found"}'));
    await failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'));
    fetchMock.mockResolvedValueOnce(answer(200, '{}'));
    await uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok');
    expect(tracker.noteRefusal).not.toHaveBeenCalled();
    expect(tracker.noteAccepted).not.toHaveBeenCalled();
  });
});

// A service that never answers: the exchange ends only when its signal is aborted.
function silentService(_url: unknown, init?: RequestInit): Promise<Response> {
  return new Promise((_resolve, reject) => {
    init?.signal?.addEventListener('abort', () =>
      reject(new DOMException('aborted', 'AbortError')),
    );
  });
}

describe('downloadFile', () => {
  const DOC = apiPath`/api/mobile/talk/sessions/${'s1'}/document`;

  it('returns the file and the name its answer gives', async () => {
    fetchMock.mockResolvedValueOnce(
      answer(200, '<html></html>', { 'Content-Disposition': 'attachment; filename="Talk.html"' }),
    );
    const file = await downloadFile(DOC, 'tok');
    expect(await file.blob.text()).toBe('<html></html>');
    expect(file.fileName).toBe('Talk.html');
    expect(fetchMock.mock.calls[0]![1]?.headers).toEqual({ Authorization: 'Bearer tok' });
  });

  it.each<[string, number, string, Partial<ApiError>]>([
    [
      'the service error',
      403,
      '{"error":"Not yours.","code":"talk_not_participant"}',
      { kind: 'client', message: 'Not yours.', code: 'talk_not_participant', status: 403 },
    ],
    ['"HTTP" and the status', 500, '', { kind: 'server', message: 'HTTP 500', code: undefined }],
  ])('fails with %s', async (_name, status, body, expected) => {
    fetchMock.mockResolvedValueOnce(answer(status, body));
    const error = await failure(downloadFile(DOC, 'tok'));
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject(expected);
  });
});

describe('fileNameFromDisposition', () => {
  it.each([
    ['attachment; filename="Talk with Robin.html"', 'Talk with Robin.html'],
    ['attachment; filename=plain.html', 'plain.html'],
    ['attachment; filename="quote \\"q\\".html"', 'quote "q".html'],
    ["attachment; filename*=UTF-8''Gespr%C3%A4ch.html", 'Gespräch.html'],
    ['attachment; filename="fallback.html"; filename*=UTF-8\'\'B%C3%A4r.html', 'Bär.html'],
    ['attachment; filename="../../etc/passwd"', 'passwd'],
    ['attachment', null],
    ['attachment; filename=""', null],
    [null, null],
  ])('%s → %s', (header, expected) => {
    expect(fileNameFromDisposition(header)).toBe(expected);
  });
});
