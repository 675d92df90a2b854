import { describe, expect, it } from 'vitest';
import { blockAround, cellOf, distanceMeters, reachMeters, type Position } from './geo.ts';

const METERS_PER_DEGREE = (6_371_000 * Math.PI) / 180;

// A cell's height and width on the ground, measured along its middle.
function sizeMeters(box: ReturnType<typeof cellOf>) {
  const middle = ((box.south + box.north) / 2) * (Math.PI / 180);
  return {
    height: (box.north - box.south) * METERS_PER_DEGREE,
    width: (box.east - box.west) * METERS_PER_DEGREE * Math.cos(middle),
  };
}

const PLACES: [string, Position][] = [
  ['Berlin', { latitude: 52.52, longitude: 13.405 }],
  ['just south of the equator, just west of Greenwich', { latitude: -0.004, longitude: -0.003 }],
  ['Sydney', { latitude: -33.8688, longitude: 151.2093 }],
  ['Tromsø', { latitude: 69.6492, longitude: 18.9553 }],
  ['Quito', { latitude: -0.1807, longitude: -78.4678 }],
];

describe('rough cells', () => {
  it.each(PLACES)('places %s in a cell of about a kilometre that holds it', (_place, position) => {
    const cell = cellOf(position);
    expect(cell.south).toBeLessThanOrEqual(position.latitude);
    expect(position.latitude).toBeLessThan(cell.north);
    expect(cell.west).toBeLessThanOrEqual(position.longitude);
    expect(position.longitude).toBeLessThan(cell.east);
    const { height, width } = sizeMeters(cell);
    for (const side of [height, width]) {
      expect(side).toBeGreaterThan(1000);
      expect(side).toBeLessThan(1200);
    }
  });

  it.each(PLACES)('puts the cell of %s in the middle of a 3×3 block', (_place, position) => {
    const cell = cellOf(position);
    const height = cell.north - cell.south;
    const width = cell.east - cell.west;
    const around = blockAround(position);
    expect(around.south).toBeCloseTo(cell.south - height, 7);
    expect(around.north).toBeCloseTo(cell.north + height, 7);
    expect(around.west).toBeCloseTo(cell.west - width, 7);
    expect(around.east).toBeCloseTo(cell.east + width, 7);
  });

  it('snaps to a fixed grid: near points share a cell, points across a line get neighbours', () => {
    const cell = cellOf({ latitude: 52.5231, longitude: 13.4102 });
    expect(cellOf({ latitude: 52.5279, longitude: cell.west + 0.0001 })).toEqual(cell);
    const above = cellOf({ latitude: cell.north + 0.0001, longitude: 13.4102 });
    expect(above.south).toBeCloseTo(cell.north, 7);
  });

  it('keeps the block inside the poles', () => {
    const around = blockAround({ latitude: 90, longitude: 0 });
    expect(around.north).toBe(90);
    expect(cellOf({ latitude: 90, longitude: 0 }).north).toBe(90);
    expect(blockAround({ latitude: -90, longitude: 0 }).south).toBe(-90);
  });

  it('reaches from the middle of a cell to its corners', () => {
    const cell = cellOf({ latitude: 52.52, longitude: 13.405 });
    const { height, width } = sizeMeters(cell);
    expect(reachMeters(cell)).toBeCloseTo(Math.hypot(height, width) / 2, -1);
  });
});

describe('great-circle distance', () => {
  it.each([
    ['along a meridian', { latitude: 10, longitude: 5 }, { latitude: 11, longitude: 5 }, 111_195],
    ['along the equator', { latitude: 0, longitude: 0 }, { latitude: 0, longitude: 1 }, 111_195],
    [
      'Berlin to Paris',
      { latitude: 52.52, longitude: 13.405 },
      { latitude: 48.8566, longitude: 2.3522 },
      877_500,
    ],
    [
      'across the date line',
      { latitude: 0, longitude: 179.999 },
      { latitude: 0, longitude: -179.999 },
      222,
    ],
  ])('measures %s', (_case, from, to, meters) => {
    expect(distanceMeters(from, to)).toBeGreaterThan(meters * 0.995);
    expect(distanceMeters(from, to)).toBeLessThan(meters * 1.005);
  });
});
