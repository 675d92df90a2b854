// Puts an Exif block with a GPS position into a JPEG, as a phone camera does, so a test can check
// that the client sends none of it on.

function u16(value: number): Buffer {
  const bytes = Buffer.alloc(2);
  bytes.writeUInt16BE(value);
  return bytes;
}

function u32(value: number): Buffer {
  const bytes = Buffer.alloc(4);
  bytes.writeUInt32BE(value);
  return bytes;
}

// A big-endian TIFF with one IFD holding only the GPS pointer, and a GPS IFD holding the latitude
// reference "N" and a latitude of 48° 8' 0".
function exifPayload(): Buffer {
  const entry = (tag: number, type: number, count: number, value: Buffer) =>
    Buffer.concat([u16(tag), u16(type), u32(count), value]);
  const ifd0Offset = 8;
  const gpsOffset = ifd0Offset + 2 + 12 + 4;
  const latitudeOffset = gpsOffset + 2 + 2 * 12 + 4;
  const ifd0 = Buffer.concat([u16(1), entry(0x8825, 4, 1, u32(gpsOffset)), u32(0)]);
  const gps = Buffer.concat([
    u16(2),
    entry(0x0001, 2, 2, Buffer.from('N\0\0\0', 'latin1')),
    entry(0x0002, 5, 3, u32(latitudeOffset)),
    u32(0),
  ]);
  const latitude = Buffer.concat([u32(48), u32(1), u32(8), u32(1), u32(0), u32(1)]);
  const tiff = Buffer.concat([Buffer.from('MM'), u16(42), u32(ifd0Offset), ifd0, gps, latitude]);
  return Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
}

export function withGpsExif(jpeg: Buffer): Buffer {
  const payload = exifPayload();
  const app1 = Buffer.concat([u16(0xffe1), u16(payload.length + 2), payload]);
  return Buffer.concat([jpeg.subarray(0, 2), app1, jpeg.subarray(2)]);
}
