import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../../foundation/theme/KeyboardSheet';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { normalizeLink } from './links';

export function LinkSheet({
  initial,
  inLink,
  onSet,
  onRemove,
  onClose,
}: {
  initial: string;
  inLink: boolean;
  onSet: (href: string) => void;
  onRemove: () => void;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  const [text, setText] = useState(initial);
  const [invalid, setInvalid] = useState(false);

  function set() {
    const href = normalizeLink(text);
    if (href === null) setInvalid(true);
    else onSet(href);
  }

  return (
    <KeyboardSheet visible onRequestClose={onClose} label={t('app.editor.linkTitle')}>
      <KSText variant="heading">{t('app.editor.linkTitle')}</KSText>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          set();
        }}
      >
        <KSField
          value={text}
          placeholder="https://"
          type="url"
          autoFocus
          aria-label={t('app.editor.linkTitle')}
          error={invalid ? t('app.editor.linkInvalid') : null}
          onChange={(event) => {
            setText(event.target.value);
            setInvalid(false);
          }}
        />
      </form>
      <KSButton label={t('app.editor.setLink')} onPress={set} />
      {inLink && (
        <KSButton variant="secondary" label={t('app.editor.removeLink')} onPress={onRemove} />
      )}
      <KSButton variant="ghost" label={t('app.editor.cancel')} onPress={onClose} />
    </KeyboardSheet>
  );
}
