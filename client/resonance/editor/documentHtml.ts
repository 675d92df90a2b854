import type { Editor } from '@tiptap/core';

// The whole document as the service stores it; an empty one is "", not an empty paragraph.
export function documentHtml(editor: Editor): string {
  return editor.isEmpty ? '' : editor.getHTML();
}
