// Draws a picked picture on a canvas and encodes it afresh as JPEG. Only the pixels survive, so
// whatever the camera stored beside them (the place it was taken, above all) never leaves the
// device.

export const LONGEST_SIDE = 2048;

export interface JpegOptions {
  square: boolean; // crop the centre square, as profile pictures are shown
  quality: number; // 0 to 1
}

export interface SourceSize {
  width: number;
  height: number;
}

// The part of the source to draw and the size to draw it at.
export function jpegFrame(source: SourceSize, square: boolean) {
  const side = Math.min(source.width, source.height);
  const crop = square
    ? { x: (source.width - side) / 2, y: (source.height - side) / 2, width: side, height: side }
    : { x: 0, y: 0, width: source.width, height: source.height };
  const scale = Math.min(1, LONGEST_SIDE / Math.max(crop.width, crop.height));
  return {
    crop,
    width: Math.max(1, Math.round(crop.width * scale)),
    height: Math.max(1, Math.round(crop.height * scale)),
  };
}

export async function reencodeAsJpeg(picture: Blob, options: JpegOptions): Promise<Blob> {
  const bitmap = await createImageBitmap(picture, { imageOrientation: 'from-image' });
  try {
    const { crop, width, height } = jpegFrame(bitmap, options.square);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('This device cannot prepare pictures.');
    context.drawImage(bitmap, crop.x, crop.y, crop.width, crop.height, 0, 0, width, height);
    return await new Promise<Blob>((resolve, reject) =>
      canvas.toBlob(
        (blob) => (blob ? resolve(blob) : reject(new Error('The picture could not be prepared.'))),
        'image/jpeg',
        options.quality,
      ),
    );
  } finally {
    bitmap.close();
  }
}
