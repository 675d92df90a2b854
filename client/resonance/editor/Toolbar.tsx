import type { Editor } from '@tiptap/core';
import { useEditorState } from '@tiptap/react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IconButton } from '../../foundation/theme/IconButton';
import type { IconName } from '../../foundation/theme/icons';
import styles from './RichEditor.module.css';

type Format =
  | 'bold'
  | 'italic'
  | 'underline'
  | 'strike'
  | 'heading2'
  | 'heading3'
  | 'bulletList'
  | 'orderedList'
  | 'blockquote'
  | 'link';

// The kit has one heading icon; the subheading draws it smaller.
const FORMATS: readonly { format: Format; icon: IconName; label: string; iconSize?: number }[] = [
  { format: 'bold', icon: 'bold', label: 'app.editor.bold' },
  { format: 'italic', icon: 'italic', label: 'app.editor.italic' },
  { format: 'underline', icon: 'underline', label: 'app.editor.underline' },
  { format: 'strike', icon: 'strikethrough', label: 'app.editor.strikethrough' },
  { format: 'heading2', icon: 'heading', label: 'app.editor.heading' },
  { format: 'heading3', icon: 'heading', label: 'app.editor.subheading', iconSize: 15 },
  { format: 'bulletList', icon: 'bulletList', label: 'app.editor.bulletList' },
  { format: 'orderedList', icon: 'numberedList', label: 'app.editor.numberedList' },
  { format: 'blockquote', icon: 'quote', label: 'app.editor.quote' },
];

function isActive(editor: Editor, format: Format): boolean {
  if (format === 'heading2') return editor.isActive('heading', { level: 2 });
  if (format === 'heading3') return editor.isActive('heading', { level: 3 });
  return editor.isActive(format);
}

function toggle(editor: Editor, format: Format): void {
  const chain = editor.chain().focus();
  switch (format) {
    case 'bold':
      return void chain.toggleBold().run();
    case 'italic':
      return void chain.toggleItalic().run();
    case 'underline':
      return void chain.toggleUnderline().run();
    case 'strike':
      return void chain.toggleStrike().run();
    case 'heading2':
      return void chain.toggleHeading({ level: 2 }).run();
    case 'heading3':
      return void chain.toggleHeading({ level: 3 }).run();
    case 'bulletList':
      return void chain.toggleBulletList().run();
    case 'orderedList':
      return void chain.toggleOrderedList().run();
    case 'blockquote':
      return void chain.toggleBlockquote().run();
    case 'link':
      return;
  }
}

export function Toolbar({
  editor,
  disabled,
  onLink,
  onPicture,
}: {
  editor: Editor;
  disabled: boolean;
  onLink: () => void;
  onPicture: () => void;
}) {
  const { t } = useTranslation();
  const state = useEditorState({
    editor,
    selector: ({ editor: current }) => ({
      active: Object.fromEntries(
        [...FORMATS.map((f) => f.format), 'link' as const].map((f) => [f, isActive(current, f)]),
      ) as Record<Format, boolean>,
      canUndo: current.can().undo(),
      canRedo: current.can().redo(),
    }),
  });
  return (
    <div className={styles.toolbar} role="toolbar" aria-label={t('app.editor.toolbar')}>
      {FORMATS.map(({ format, icon, label, iconSize }) => (
        <IconButton
          key={format}
          icon={icon}
          iconSize={iconSize}
          label={t(label)}
          active={state.active[format]}
          disabled={disabled}
          onPress={() => toggle(editor, format)}
        />
      ))}
      <IconButton
        icon="link"
        label={t('app.editor.link')}
        active={state.active.link}
        disabled={disabled}
        onPress={onLink}
      />
      <IconButton
        icon="image"
        label={t('app.editor.picture')}
        disabled={disabled}
        onPress={onPicture}
      />
      <IconButton
        icon="undo"
        label={t('app.editor.undo')}
        disabled={disabled || !state.canUndo}
        onPress={() => editor.chain().focus().undo().run()}
      />
      <IconButton
        icon="redo"
        label={t('app.editor.redo')}
        disabled={disabled || !state.canRedo}
        onPress={() => editor.chain().focus().redo().run()}
      />
    </div>
  );
}
