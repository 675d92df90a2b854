import { act, renderHook } from '@testing-library/react';
import { usePictureUpload } from './usePictureUpload';

const setIdentityImage = vi.hoisted(() => vi.fn());
vi.mock('./IdentityProvider', () => ({ useIdentity: () => ({ setIdentityImage }) }));
vi.mock('../pictures/pickImageFile', () => ({
  pickImageFile: async () => new File(['camera bytes'], 'photo.jpg'),
}));
vi.mock('../pictures/jpeg', () => ({
  reencodeAsJpeg: async () => new Blob(['clean jpeg']),
}));

describe('usePictureUpload', () => {
  it('runs one upload at a time and aborts it when the screen goes away', async () => {
    setIdentityImage.mockImplementation(() => new Promise(() => undefined));
    const { result, unmount } = renderHook(() => usePictureUpload());
    let second!: boolean;
    await act(async () => {
      void result.current.changePicture('a');
      second = await result.current.changePicture('b');
    });
    expect(second).toBe(false);
    expect(result.current.uploadingId).toBe('a');
    expect(setIdentityImage).toHaveBeenCalledOnce();
    const signal = setIdentityImage.mock.calls[0]![2] as AbortSignal;
    expect(signal.aborted).toBe(false);
    unmount();
    expect(signal.aborted).toBe(true);
  });
});
