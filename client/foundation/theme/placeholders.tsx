import { Fragment, type ReactNode } from 'react';

const PLACEHOLDER = /\{\{(\w+)\}\}/g;

/**
 * A translated text with some of its "{{name}}" placeholders replaced by elements, as React
 * children: never HTML. Placeholders without an element stay as written.
 */
export function withElements(text: string, elements: Record<string, ReactNode>): ReactNode[] {
  const parts: ReactNode[] = [];
  let last = 0;
  for (const match of text.matchAll(PLACEHOLDER)) {
    const name = match[1]!;
    if (!Object.prototype.hasOwnProperty.call(elements, name)) continue;
    const at = match.index;
    if (at > last) parts.push(text.slice(last, at));
    parts.push(<Fragment key={`${name}-${at}`}>{elements[name]}</Fragment>);
    last = at + match[0].length;
  }
  if (last < text.length) parts.push(text.slice(last));
  return parts;
}
