// Looks a dotted key up in a translation table and fills its "{{name}}" placeholders.
// Only own properties are followed, so keys such as "constructor" never reach a prototype.

export type TranslationTable = { readonly [key: string]: string | TranslationTable };
export type TranslationParams = Record<string, string | number>;
export type Translate = (key: string, params?: TranslationParams) => string;

const hasOwn = (value: object, key: string) => Object.prototype.hasOwnProperty.call(value, key);

export function lookup(table: TranslationTable, key: string): string | undefined {
  let node: string | TranslationTable | undefined = table;
  for (const part of key.split('.')) {
    if (typeof node !== 'object' || node === null || !hasOwn(node, part)) return undefined;
    node = node[part];
  }
  return typeof node === 'string' ? node : undefined;
}

export function interpolate(text: string, params?: TranslationParams): string {
  if (!params) return text;
  return text.replace(/\{\{\s*([\w.-]+)\s*\}\}/g, (whole, name: string) =>
    hasOwn(params, name) ? String(params[name]) : whole,
  );
}

// The active table first, then the fallback (English), then the key itself so a gap shows.
export function makeTranslate(
  table: TranslationTable,
  fallback: TranslationTable = table,
): Translate {
  return (key, params) => interpolate(lookup(table, key) ?? lookup(fallback, key) ?? key, params);
}
