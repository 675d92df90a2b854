import { generateHTML, generateJSON, type JSONContent } from '@tiptap/core';
import { savedHtml } from './documentHtml';
import { richTextExtensions } from './schema';

// HTML as the editor would save it after loading it unchanged: what an edit is compared with.
export function normalizeRichText(html: string): string {
  const extensions = richTextExtensions();
  return savedHtml(generateHTML(generateJSON(html, extensions) as JSONContent, extensions));
}
