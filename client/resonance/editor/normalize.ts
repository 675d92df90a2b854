import { generateHTML, generateJSON, type JSONContent } from '@tiptap/core';
import { richTextExtensions } from './schema';

// HTML as the editor would save it after loading it unchanged: what an edit is compared with.
export function normalizeRichText(html: string): string {
  const extensions = richTextExtensions();
  const doc = generateJSON(html, extensions) as JSONContent;
  const empty =
    !doc.content?.length ||
    (doc.content.length === 1 && doc.content[0]!.type === 'paragraph' && !doc.content[0]!.content);
  return empty ? '' : generateHTML(doc, extensions);
}
