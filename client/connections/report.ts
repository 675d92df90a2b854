// The pieces of a connection report that do not depend on the sheet showing it.
export const REPORT_DETAILS_MAX = 2000;

// What the member can quote to the moderation team: the report id's first 8 characters.
export function reportReference(reportId: string): string {
  return reportId.slice(0, 8).toUpperCase();
}
