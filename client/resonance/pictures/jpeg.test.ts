import { LONGEST_SIDE, jpegFrame } from './jpeg';

describe('jpegFrame', () => {
  it.each([
    [
      'a landscape cropped to its centre square',
      { width: 400, height: 300 },
      true,
      { x: 50, y: 0, width: 300, height: 300 },
      [300, 300],
    ],
    [
      'a portrait cropped to its centre square',
      { width: 300, height: 500 },
      true,
      { x: 0, y: 100, width: 300, height: 300 },
      [300, 300],
    ],
    [
      'a landscape kept whole',
      { width: 400, height: 300 },
      false,
      { x: 0, y: 0, width: 400, height: 300 },
      [400, 300],
    ],
    [
      'a huge square scaled down',
      { width: 8000, height: 6000 },
      true,
      { x: 1000, y: 0, width: 6000, height: 6000 },
      [LONGEST_SIDE, LONGEST_SIDE],
    ],
    [
      'a huge panorama scaled down',
      { width: 8192, height: 1024 },
      false,
      { x: 0, y: 0, width: 8192, height: 1024 },
      [LONGEST_SIDE, 256],
    ],
  ] as const)('%s', (_name, source, square, crop, [width, height]) => {
    expect(jpegFrame(source, square)).toEqual({ crop, width, height });
  });
});
