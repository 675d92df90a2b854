import { API_BASE_URL } from '../buildInfo';
import { ApiError } from './apiError';
import { downloadFile, fileNameFromDisposition, uploadImage, uploadPart } from './files';
import { getOfflineSnapshot } from './offline';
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
    expect(init?.signal).toBeUndefined();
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

  it('lets a failure to connect through as it is, and leaves flag and tracker alone', async () => {
    const tracker = { noteRefusal: vi.fn(), noteAccepted: vi.fn() };
    setStandingReporter(tracker);
    const platformError = new TypeError('Failed to fetch');
    fetchMock.mockRejectedValueOnce(platformError);
    expect(await failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'))).toBe(
      platformError,
    );
    fetchMock.mockResolvedValueOnce(answer(401, '{"code":"account_not_found"}'));
    await failure(uploadImage(IMAGE_PATH, new Blob(['x']), 'picture.jpg', 'tok'));
    expect(getOfflineSnapshot()).toBe(false);
    expect(tracker.noteRefusal).not.toHaveBeenCalled();
    expect(tracker.noteAccepted).not.toHaveBeenCalled();
  });
});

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
