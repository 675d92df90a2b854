import { ApiError, isNetworkMessage, type ApiErrorKind } from './apiError';
import { errorForState, errorLine, storedErrorText } from './errorLine';

const t = (key: string) => `«${key}»`;

describe('ApiError', () => {
  it.each<[ApiErrorKind, string]>([
    ['network', 'errors.network'],
    ['timeout', 'errors.network'],
    ['server', 'errors.server'],
    ['client', 'errors.generic'],
    ['parse', 'errors.generic'],
  ])('%s → %s', (kind, key) => {
    expect(new ApiError(kind, 'x').translationKey).toBe(key);
  });

  it('is an Error named ApiError with its fields', () => {
    const error = new ApiError('client', 'Quellmark responded 409 for POST /x', {
      status: 409,
      serverMessage: 'Already there.',
      code: 'exists',
      details: { error: 'Already there.', code: 'exists' },
    });
    expect(error).toBeInstanceOf(Error);
    expect(error.name).toBe('ApiError');
    expect(error.message).toBe('Quellmark responded 409 for POST /x');
    expect(error).toMatchObject({ kind: 'client', status: 409, code: 'exists' });
  });
});

describe('isNetworkMessage', () => {
  it.each([
    ['errors.network', true],
    ['errors.server', false],
    ['We could not reach Kestrine.', false],
    [null, false],
    [undefined, false],
  ])('%s → %s', (text, expected) => {
    expect(isNetworkMessage(text)).toBe(expected);
  });
});

describe('errorLine', () => {
  it.each<[string, unknown, string]>([
    [
      'the service sentence and the code',
      new ApiError('server', 'dev', {
        status: 503,
        serverMessage: 'Resting.',
        code: 'maintenance',
      }),
      'Resting. (maintenance)',
    ],
    [
      'the translation when the service sent no sentence',
      new ApiError('client', 'dev', { status: 404 }),
      '«errors.generic»',
    ],
    [
      'the translation and the code',
      new ApiError('client', 'dev', { status: 403, code: 'circle_banned' }),
      '«errors.generic» (circle_banned)',
    ],
    ['the network text for a time-out', new ApiError('timeout', 'dev'), '«errors.network»'],
    ['the generic text for any other error', new TypeError('boom'), '«errors.generic»'],
    ['the generic text for a thrown value', 'nope', '«errors.generic»'],
  ])('shows %s', (_name, error, expected) => {
    expect(errorLine(error, t)).toBe(expected);
  });
});

describe('errors kept in state', () => {
  it('keeps the service sentence, else the key', () => {
    expect(errorForState(new ApiError('client', 'dev', { serverMessage: 'No.' }))).toBe('No.');
    expect(errorForState(new ApiError('network', 'dev'))).toBe('errors.network');
    expect(errorForState(new Error('x'))).toBe('errors.generic');
  });

  it('translates keys and shows sentences as they are', () => {
    expect(storedErrorText('errors.server', t)).toBe('«errors.server»');
    expect(storedErrorText('That name is taken.', t)).toBe('That name is taken.');
  });
});
