import { createContext, useContext } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../i18n/I18nProvider';
import { IconButton } from './IconButton';

/**
 * Whether the app's own history has a screen to go back to. The navigator provides it; without
 * it a back button goes to its fallback address.
 */
export const CanGoBackContext = createContext<() => boolean>(() => false);

interface BackButtonProps {
  onPress?: () => void;
  /** Where to go when there is no screen to go back to. */
  fallbackHref?: string;
  label?: string;
}

export function BackButton({ onPress, fallbackHref = '/', label }: BackButtonProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const canGoBack = useContext(CanGoBackContext);
  const goBack = () => {
    if (canGoBack()) void navigate(-1);
    else void navigate(fallbackHref, { replace: true });
  };
  return (
    <IconButton
      icon="back"
      iconSize={26}
      label={label ?? t('app.connections.back')}
      onPress={onPress ?? goBack}
      onGlass
    />
  );
}
