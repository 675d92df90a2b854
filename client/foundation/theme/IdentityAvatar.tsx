import { useState } from 'react';
import { avatarColor, initialsOf } from './avatar';
import { Colors } from './tokens';
import { fontStyle } from './typeStyle';
import { useTranslation } from '../i18n/I18nProvider';

export interface IdentityAvatarProps {
  name: string;
  imageUrl?: string | null;
  /** What picks the colour; the name when absent. */
  seed?: string;
  size?: number;
}

// A member's picture in a circle, or their initials on a colour of their own.
export function IdentityAvatar({ name, imageUrl, seed, size = 48 }: IdentityAvatarProps) {
  const { locale } = useTranslation();
  const [failedUrl, setFailedUrl] = useState<string | null>(null);
  const showImage = Boolean(imageUrl) && failedUrl !== imageUrl;
  return (
    <span
      role="img"
      aria-label={name}
      style={{
        width: size,
        height: size,
        flex: 'none',
        borderRadius: '50%',
        overflow: 'hidden',
        display: 'inline-flex',
        alignItems: 'center',
        justifyContent: 'center',
        background: showImage ? Colors.surfaceRaised : avatarColor(seed || name),
        color: Colors.onPrimary,
      }}
    >
      {showImage && imageUrl ? (
        <img
          src={imageUrl}
          alt=""
          onError={() => setFailedUrl(imageUrl)}
          style={{ width: '100%', height: '100%', objectFit: 'cover', display: 'block' }}
        />
      ) : (
        <span
          aria-hidden="true"
          style={{
            ...fontStyle('medium', locale),
            fontSize: size * 0.38,
            lineHeight: `${size * 0.44}px`,
          }}
        >
          {initialsOf(name)}
        </span>
      )}
    </span>
  );
}
