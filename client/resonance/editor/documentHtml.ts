import type { Editor } from '@tiptap/core';

// The editor keeps an empty paragraph after a last rule, picture or heading so there is a place
// to type; it is not part of what the member wrote.
const TRAILING_EMPTY_PARAGRAPHS = /(<p><\/p>)+$/;

// HTML as the service stores it: without those trailing paragraphs, and "" for an empty document.
export function savedHtml(html: string): string {
  return html.replace(TRAILING_EMPTY_PARAGRAPHS, '');
}

export function documentHtml(editor: Editor): string {
  return editor.isEmpty ? '' : savedHtml(editor.getHTML());
}
