import type { Editor } from '@tiptap/core';
import { Placeholder } from '@tiptap/extensions';
import { EditorContent, useEditor } from '@tiptap/react';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { Colors } from '../../foundation/theme/tokens';
import { documentHtml } from './documentHtml';
import { LinkSheet } from './LinkSheet';
import { PictureSheet } from './PictureSheet';
import type { RichEditorProps } from './RichEditor.types';
import styles from './RichEditor.module.css';
import richStyles from './richText.module.css';
import { RICH_TEXT_COLOURS } from './richTextLook';
import { richTextExtensions } from './schema';
import { Toolbar } from './Toolbar';

type Sheet = 'link' | 'picture' | null;

export default function RichEditorImpl({
  value,
  onChange,
  contentKey,
  placeholder,
  disabled = false,
  minHeight = 160,
  onPickImage,
}: RichEditorProps) {
  const { t } = useTranslation();
  const [sheet, setSheet] = useState<Sheet>(null);
  const onChangeRef = useRef(onChange);
  useEffect(() => {
    onChangeRef.current = onChange;
  }, [onChange]);

  const editor = useEditor(
    {
      extensions: [
        ...richTextExtensions(t('app.editor.picture')),
        Placeholder.configure({ placeholder: placeholder ?? '' }),
      ],
      content: value,
      editable: !disabled,
      editorProps: {
        attributes: {
          class: richStyles.rich ?? '',
          role: 'textbox',
          'aria-multiline': 'true',
          'aria-label': placeholder ?? '',
        },
      },
      onUpdate: ({ editor: changed }) => onChangeRef.current(documentHtml(changed)),
    },
    [],
  );

  // A new key means new content from outside (a save answered, another record opened).
  const shownKey = useRef(contentKey);
  useEffect(() => {
    if (!editor || shownKey.current === contentKey) return;
    shownKey.current = contentKey;
    editor.commands.setContent(value, { emitUpdate: false });
  }, [editor, contentKey, value]);

  useEffect(() => {
    editor?.setEditable(!disabled, false);
  }, [editor, disabled]);

  if (!editor) return null;
  return (
    <div className={[styles.editor, disabled && styles.disabled].filter(Boolean).join(' ')}>
      <Toolbar
        editor={editor}
        disabled={disabled}
        onLink={() => setSheet('link')}
        onPicture={() => setSheet('picture')}
      />
      <EditorContent
        editor={editor}
        className={styles.surface}
        style={{
          ...RICH_TEXT_COLOURS,
          minHeight,
          background: Colors.fillSubtle,
          border: `1px solid ${Colors.lineStrong}`,
        }}
      />
      {sheet === 'link' && (
        <LinkSheet
          initial={String(editor.getAttributes('link').href ?? '')}
          inLink={editor.isActive('link')}
          onSet={(href) => {
            setLink(editor, href);
            setSheet(null);
          }}
          onRemove={() => {
            editor.chain().focus().extendMarkRange('link').unsetLink().run();
            setSheet(null);
          }}
          onClose={() => setSheet(null)}
        />
      )}
      {sheet === 'picture' && (
        <PictureSheet
          onPickImage={onPickImage}
          onInsert={(src) => {
            editor.chain().focus().setImage({ src }).run();
            setSheet(null);
          }}
          onClose={() => setSheet(null)}
        />
      )}
    </div>
  );
}

// With nothing selected outside a link, the address itself becomes the linked text.
function setLink(editor: Editor, href: string): void {
  const chain = editor.chain().focus();
  if (editor.state.selection.empty && !editor.isActive('link')) {
    chain
      .insertContent({ type: 'text', text: href, marks: [{ type: 'link', attrs: { href } }] })
      .run();
    return;
  }
  chain.extendMarkRange('link').setLink({ href }).run();
}
