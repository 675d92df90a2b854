// The shapes of a report's fields, shared by the report call and the test control that places
// members.
import { REASONS, SOURCES } from './store.ts';

export const REPORT_FIELDS = {
  latitude: { type: 'number', minimum: -90, maximum: 90 },
  longitude: { type: 'number', minimum: -180, maximum: 180 },
  accuracyMeters: { type: ['number', 'null'], minimum: 0 },
  source: { enum: SOURCES },
  reason: { enum: REASONS },
};
