export type PickImage = (signal: AbortSignal) => Promise<string | null | undefined>;

export interface RichEditorProps {
  value: string;
  onChange: (html: string) => void;
  // When it changes, the editor shows `value` afresh without reporting a change.
  contentKey?: number;
  placeholder?: string;
  disabled?: boolean;
  minHeight?: number;
  // Picks and uploads a picture; resolves to its address, or nothing when the member cancelled.
  // The signal aborts when the picture sheet closes before the upload is done.
  onPickImage?: PickImage;
}
