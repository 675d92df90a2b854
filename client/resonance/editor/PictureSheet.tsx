import { useEffect, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../../foundation/theme/KeyboardSheet';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { isAllowedPicture, isHttpsPicture } from './links';
import type { PickImage } from './RichEditor.types';

export function PictureSheet({
  onPickImage,
  onInsert,
  onClose,
}: {
  onPickImage?: PickImage;
  onInsert: (src: string) => void;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  const [address, setAddress] = useState('');
  const [invalid, setInvalid] = useState(false);
  const [uploading, setUploading] = useState(false);
  const [uploadFailed, setUploadFailed] = useState(false);
  // A sheet closed while its picture uploads stops the upload and inserts nothing.
  const closed = useRef(new AbortController());
  useEffect(() => {
    const controller = new AbortController();
    closed.current = controller;
    return () => controller.abort();
  }, []);

  async function pick(picker: PickImage) {
    const { signal } = closed.current;
    setUploading(true);
    setUploadFailed(false);
    try {
      const url = await picker(signal);
      if (signal.aborted) return;
      if (!url) return setUploading(false);
      if (!isAllowedPicture(url))
        throw new Error('The service answered an address we do not show.');
      onInsert(url);
    } catch {
      if (signal.aborted) return;
      setUploadFailed(true);
      setUploading(false);
    }
  }

  function insertLink() {
    if (isHttpsPicture(address)) onInsert(address.trim());
    else setInvalid(true);
  }

  return (
    <KeyboardSheet visible onRequestClose={onClose} label={t('app.editor.pictureTitle')}>
      <KSText variant="heading">{t('app.editor.pictureTitle')}</KSText>
      {onPickImage && (
        <>
          <KSButton
            label={t('app.editor.fromPhotos')}
            loading={uploading}
            disabled={uploading}
            onPress={() => void pick(onPickImage)}
          />
          <KSText variant="caption" tone="secondary">
            {t('app.editor.fromPhotosHint')}
          </KSText>
          {uploadFailed && <KSText tone="accent">{t('app.editor.uploadFailed')}</KSText>}
        </>
      )}
      <KSField
        label={t('app.editor.pictureLink')}
        value={address}
        placeholder="https://"
        type="url"
        error={invalid ? t('app.editor.pictureLinkInvalid') : null}
        onChange={(event) => {
          setAddress(event.target.value);
          setInvalid(false);
        }}
      />
      <KSButton
        variant="secondary"
        label={t('app.editor.insertLink')}
        disabled={address.trim() === '' || uploading}
        onPress={insertLink}
      />
      <KSButton variant="ghost" label={t('app.editor.cancel')} onPress={onClose} />
    </KeyboardSheet>
  );
}
