// The picture picker of rich-text editors: one picture from the member's files, uploaded to the
// service's media store, inserted by the address the service gives it.
import { apiPath, uploadImage } from '../../foundation/transport';
import { reencodeAsJpeg } from './jpeg';
import { pickImageFile } from './pickImageFile';

export async function uploadContentImage(
  token: string,
  picture: Blob,
  signal?: AbortSignal,
): Promise<string> {
  const answer = await uploadImage<{ url?: unknown }>(
    apiPath`/api/mobile/media/images`,
    picture,
    'picture.jpg',
    token,
    signal,
  );
  if (typeof answer?.url !== 'string') throw new Error('The service answered no picture address.');
  return answer.url;
}

export function contentImagePicker(token: string | null) {
  if (!token) return undefined;
  return async (signal: AbortSignal): Promise<string | null> => {
    const file = await pickImageFile();
    if (!file || signal.aborted) return null;
    const picture = await reencodeAsJpeg(file, { square: false, quality: 0.9 });
    return uploadContentImage(token, picture, signal);
  };
}
