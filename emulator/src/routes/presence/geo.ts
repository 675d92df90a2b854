// Distances on the earth and the fixed grid of rough areas a position is placed in. A cell is
// 0.01° of latitude tall (about 1.1 km) and, in each row of cells, as many degrees of longitude
// wide as make it about as wide as it is tall there, so a cell is roughly square everywhere.
const EARTH_RADIUS_METERS = 6_371_000;
const ROW_DEGREES = 0.01;
// Near the poles a row's cells would grow without bound; past this the width stops growing.
const NARROWEST_COSINE = 0.05;

export interface Position {
  latitude: number;
  longitude: number;
}

export interface Box {
  south: number;
  west: number;
  north: number;
  east: number;
}

const radians = (degrees: number) => (degrees * Math.PI) / 180;

// The great-circle (haversine) distance.
export function distanceMeters(from: Position, to: Position): number {
  const dLat = radians(to.latitude - from.latitude);
  const dLon = radians(to.longitude - from.longitude);
  const h =
    Math.sin(dLat / 2) ** 2 +
    Math.cos(radians(from.latitude)) * Math.cos(radians(to.latitude)) * Math.sin(dLon / 2) ** 2;
  return 2 * EARTH_RADIUS_METERS * Math.asin(Math.min(1, Math.sqrt(h)));
}

// Grid values are multiples of the step; rounding keeps them free of float noise (0.07 rather than
// 0.07000000000000001).
const onGrid = (value: number) => Number(value.toFixed(9));

function columnDegrees(row: number): number {
  const middle = (row + 0.5) * ROW_DEGREES;
  return ROW_DEGREES / Math.max(NARROWEST_COSINE, Math.cos(radians(middle)));
}

function gridPlace({ latitude, longitude }: Position) {
  // The north pole itself belongs to the last row below it.
  const row = Math.min(Math.floor(latitude / ROW_DEGREES), Math.round(90 / ROW_DEGREES) - 1);
  const width = columnDegrees(row);
  return { row, width, column: Math.floor(longitude / width) };
}

// Rows `rows` below and above the cell and as many columns either side of it (in the cell's own
// row widths): 0 is the cell, 1 the 3×3 block around it.
function block(position: Position, reach: number): Box {
  const { row, width, column } = gridPlace(position);
  return {
    south: onGrid(Math.max(-90, (row - reach) * ROW_DEGREES)),
    west: onGrid((column - reach) * width),
    north: onGrid(Math.min(90, (row + reach + 1) * ROW_DEGREES)),
    east: onGrid((column + reach + 1) * width),
  };
}

export const cellOf = (position: Position): Box => block(position, 0);
export const blockAround = (position: Position): Box => block(position, 1);

export function centreOf(box: Box): Position {
  return { latitude: (box.south + box.north) / 2, longitude: (box.west + box.east) / 2 };
}

// How far from its centre a cell reaches: to its corners, rounded up to the metre.
export function reachMeters(box: Box): number {
  return Math.ceil(distanceMeters(centreOf(box), { latitude: box.north, longitude: box.east }));
}
