// Rich text loads on demand: the editor and its document model stay out of the first screen.
import { lazy, Suspense } from 'react';
import type { RichEditorProps } from './RichEditor.types';

export type { RichEditorProps } from './RichEditor.types';

const RichEditorImpl = lazy(() => import('./RichEditorImpl'));
const RichTextImpl = lazy(() => import('./RichText'));

export function RichEditor(props: RichEditorProps) {
  return (
    <Suspense fallback={<div style={{ minHeight: props.minHeight ?? 160 }} />}>
      <RichEditorImpl {...props} />
    </Suspense>
  );
}

// Loads the document model on demand, like the editor.
export async function normalizeRichText(html: string): Promise<string> {
  return (await import('./normalize')).normalizeRichText(html);
}

export function RichText({ html }: { html: string }) {
  return (
    <Suspense fallback={null}>
      <RichTextImpl html={html} />
    </Suspense>
  );
}
