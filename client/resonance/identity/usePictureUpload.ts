// Picks, prepares and uploads an identity picture: one at a time, and cancelled when the screen
// that started it goes away.
import { useCallback, useEffect, useRef, useState } from 'react';
import { reencodeAsJpeg } from '../pictures/jpeg';
import { pickImageFile } from '../pictures/pickImageFile';
import { useIdentity } from './IdentityProvider';

export const PROFILE_PICTURE_QUALITY = 0.85;

export function usePictureUpload() {
  const { setIdentityImage } = useIdentity();
  const [uploadingId, setUploadingId] = useState<string | null>(null);
  const [failure, setFailure] = useState<unknown>(null);
  const running = useRef<AbortController | null>(null);

  useEffect(
    () => () => {
      running.current?.abort();
    },
    [],
  );

  const changePicture = useCallback(
    async (id: string): Promise<boolean> => {
      if (running.current) return false;
      const controller = new AbortController();
      running.current = controller;
      try {
        const file = await pickImageFile();
        if (!file || controller.signal.aborted) return false;
        setUploadingId(id);
        setFailure(null);
        const picture = await reencodeAsJpeg(file, {
          square: true,
          quality: PROFILE_PICTURE_QUALITY,
        });
        await setIdentityImage(id, picture, controller.signal);
        return true;
      } catch (error) {
        if (!controller.signal.aborted) setFailure(error);
        return false;
      } finally {
        running.current = null;
        if (!controller.signal.aborted) setUploadingId(null);
      }
    },
    [setIdentityImage],
  );

  return { changePicture, uploadingId, failure, busy: uploadingId !== null };
}
