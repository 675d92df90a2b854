import { useState } from 'react';
import { useNavigate } from 'react-router';
import { ConnectionFrame } from '../connections/ConnectionFrame';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { IconButton } from '../foundation/theme/IconButton';
import { KSButton } from '../foundation/theme/KSButton';
import { KSField } from '../foundation/theme/KSField';
import { errorLine } from '../foundation/transport';
import { isLocalIdentity } from '../resonance/identity/identityRecord';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import { TermTextArea } from '../resonance/terms/TermTextArea';
import { CIRCLES_TAB, circleAddress } from './addresses';
import { ChoiceChips } from './ChoiceChips';
import {
  DESCRIPTION_MAX,
  isValid,
  NAME_MAX,
  NEW_CIRCLE,
  newCircleInput,
  TYPE_DESCRIPTION_MAX,
  type CircleFormValues,
} from './circleForm';
import { useCircles } from './CirclesProvider';
import { CIRCLE_TYPES, typeKey, visibilitiesFor, visibilityKey } from './model';
import type { CircleType } from './records';

const TYPES_WITH_HINT: readonly CircleType[] = ['Event', 'Location', 'Other'];
const ME = ''; // the owner chip of the member themself; no identity has an empty id

// "/circle/create": a new top-level circle, joined as the identity in use.
export function CreateCircleScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { create, defaultIdentityId } = useCircles();
  const { identities } = useIdentity();
  const [form, setForm] = useState<CircleFormValues>(NEW_CIRCLE);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const set = (fields: Partial<CircleFormValues>) =>
    setForm((current) => ({ ...current, ...fields }));
  const owners = identities.filter((identity) => !isLocalIdentity(identity));

  async function submit() {
    setBusy(true);
    setFailure(null);
    try {
      const circle = await create(newCircleInput(form, defaultIdentityId));
      void navigate(circleAddress(circle.id), { replace: true });
    } catch (error) {
      setFailure(errorLine(error, t));
      setBusy(false);
    }
  }

  const help = (
    <IconButton
      icon="help"
      label={t('app.circles.help')}
      onPress={() => void navigate('/help/circleVisibility')}
    />
  );
  return (
    <ConnectionFrame
      title={t('app.circles.form.newTitle')}
      caption={t('app.circles.form.newLine')}
      fallbackHref={CIRCLES_TAB}
      actions={help}
    >
      <KSField
        label={t('app.circles.form.name')}
        placeholder={t('app.circles.form.namePlaceholder')}
        maxLength={NAME_MAX}
        showCount
        autoFocus
        value={form.name}
        onChange={(event) => set({ name: event.target.value })}
      />
      <ChoiceChips
        label={t('app.circles.form.type')}
        choices={CIRCLE_TYPES.map((type) => ({ value: type, label: t(typeKey(type)) }))}
        selected={form.type}
        onSelect={(type) => set({ type })}
        hint={
          TYPES_WITH_HINT.includes(form.type) ? t(`app.circles.form.typeHint.${form.type}`) : null
        }
      />
      {form.type === 'Other' && (
        <KSField
          label={t('app.circles.form.typeDescription')}
          placeholder={t('app.circles.form.typeDescriptionPlaceholder')}
          maxLength={TYPE_DESCRIPTION_MAX}
          value={form.typeDescription}
          onChange={(event) => set({ typeDescription: event.target.value })}
        />
      )}
      {owners.length > 0 && (
        <ChoiceChips
          label={t('app.circles.form.owner')}
          choices={[
            { value: ME, label: t('app.circles.form.ownerMe') },
            ...owners.map((identity) => ({ value: identity.id, label: identity.name })),
          ]}
          selected={form.ownedByIdentityId ?? ME}
          onSelect={(id) => set({ ownedByIdentityId: id === ME ? null : id })}
          hint={t('app.circles.form.ownerHint')}
        />
      )}
      <ChoiceChips
        label={t('app.circles.form.visibility')}
        choices={visibilitiesFor(true).map((value) => ({ value, label: t(visibilityKey(value)) }))}
        selected={form.visibility}
        onSelect={(visibility) => set({ visibility })}
        hint={t(`app.circles.visibilityHint.${form.visibility}`)}
      />
      <TermTextArea
        label={t('app.circles.form.description')}
        placeholder={t('app.circles.form.descriptionPlaceholder')}
        maxLength={DESCRIPTION_MAX}
        rows={3}
        value={form.description}
        onChange={(event) => set({ description: event.target.value })}
      />
      <ErrorLine line={failure} />
      <KSButton
        label={t('app.circles.form.create')}
        loading={busy}
        disabled={!isValid(form)}
        onPress={() => void submit()}
      />
    </ConnectionFrame>
  );
}
