import type { ReactNode } from 'react';
import styles from './icons.module.css';

// Our own line drawings on a 24 × 24 grid, drawn in the current text colour.

const ICONS = {
  back: <path d="M15 5l-7 7 7 7" />,
  gear: (
    <>
      <path d="M19.4 10.2l2.5.4v2.8l-2.5.4a7.6 7.6 0 0 1-.9 2.1l1.5 2.1-2 2-2.1-1.5a7.6 7.6 0 0 1-2.1.9l-.4 2.5h-2.8l-.4-2.5a7.6 7.6 0 0 1-2.1-.9L6 20l-2-2 1.5-2.1a7.6 7.6 0 0 1-.9-2.1l-2.5-.4v-2.8l2.5-.4a7.6 7.6 0 0 1 .9-2.1L4 6l2-2 2.1 1.5a7.6 7.6 0 0 1 2.1-.9l.4-2.5h2.8l.4 2.5a7.6 7.6 0 0 1 2.1.9L18 4l2 2-1.5 2.1a7.6 7.6 0 0 1 .9 2.1z" />
      <circle cx="12" cy="12" r="3" />
    </>
  ),
  help: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M9.5 9.5a2.5 2.5 0 1 1 3.6 2.2c-.7.4-1.1 1-1.1 1.8v.5M12 17h.01" />
    </>
  ),
  qrCode: (
    <>
      <rect x="3" y="3" width="7" height="7" rx="1" />
      <rect x="14" y="3" width="7" height="7" rx="1" />
      <rect x="3" y="14" width="7" height="7" rx="1" />
      <path d="M14 14h3v3h-3zM20 14v.01M20 20h.01M17 20h.01M14 20h.01M20 17h.01" />
    </>
  ),
  scan: (
    <path d="M3 8V5a2 2 0 0 1 2-2h3M16 3h3a2 2 0 0 1 2 2v3M21 16v3a2 2 0 0 1-2 2h-3M8 21H5a2 2 0 0 1-2-2v-3M7 12h10" />
  ),
  checkCircle: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M8 12.5l2.7 2.7L16 9.5" />
    </>
  ),
  eye: (
    <>
      <path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z" />
      <circle cx="12" cy="12" r="3" />
    </>
  ),
  eyeOff: (
    <>
      <path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z" />
      <circle cx="12" cy="12" r="3" />
      <path d="M4 4l16 16" />
    </>
  ),
  mirror: <path d="M12 3v2M12 9v2M12 13v2M12 19v2M9 7L4 17h5zM15 7l5 10h-5z" />,
  close: <path d="M6 6l12 12M18 6L6 18" />,
  shield: <path d="M12 3l7 3v5c0 4.5-3 8.3-7 10-4-1.7-7-5.5-7-10V6z" />,
  fullScreen: <path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5" />,
  exitFullScreen: <path d="M9 4v5H4M20 9h-5V4M15 20v-5h5M4 15h5v5" />,
  combined: (
    <>
      <circle cx="12" cy="8.5" r="5" />
      <circle cx="8.5" cy="15" r="5" />
      <circle cx="15.5" cy="15" r="5" />
    </>
  ),
  children: (
    <>
      <circle cx="12" cy="5" r="2.5" />
      <circle cx="6" cy="18.5" r="2.5" />
      <circle cx="18" cy="18.5" r="2.5" />
      <path d="M12 7.5V11M6 16v-3h12v3" />
    </>
  ),
  minusCircle: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M8 12h8" />
    </>
  ),
  plusCircle: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M8 12h8M12 8v8" />
    </>
  ),
  check: <path d="M5 12.5l4.5 4.5L19 7" />,
  undo: <path d="M9 14L4 9l5-5M4 9h10.5a5.5 5.5 0 0 1 0 11H11" />,
  redo: <path d="M15 14l5-5-5-5M20 9H9.5a5.5 5.5 0 0 0 0 11H13" />,
  refresh: <path d="M20 5v5h-5M19.4 10A8 8 0 1 0 20 14" />,
  play: <path d="M8 5.5v13a1 1 0 0 0 1.5.9l10-6.5a1 1 0 0 0 0-1.7l-10-6.6A1 1 0 0 0 8 5.5z" />,
  bold: <path d="M7 5h6a3.5 3.5 0 0 1 0 7H7zM7 12h7a3.5 3.5 0 0 1 0 7H7z" />,
  italic: <path d="M10 5h8M6 19h8M14 5l-4 14" />,
  underline: <path d="M7 4v7a5 5 0 0 0 10 0V4M5 20h14" />,
  strikethrough: (
    <path d="M4 12h16M16.5 7.5C16 5.6 14.2 4.5 12 4.5c-2.6 0-4.5 1.4-4.5 3.5 0 1.7 1.2 2.6 3 3.2M8 16.5c.6 2 2.4 3 4.3 3 2.6 0 4.5-1.4 4.5-3.6 0-.9-.3-1.6-.8-2.1" />
  ),
  heading: <path d="M6 4v16M18 4v16M6 12h12" />,
  bulletList: <path d="M9 6h11M9 12h11M9 18h11M4.5 6h.01M4.5 12h.01M4.5 18h.01" />,
  numberedList: (
    <path d="M10 6h10M10 12h10M10 18h10M4.2 4.8L5.6 4v4.5M4 11a1.3 1.3 0 0 1 2.5.5c0 .8-2.5 2-2.5 3h2.6M4 16.2h2.4l-1.3 1.7a1.3 1.3 0 1 1-1.2 2" />
  ),
  quote: <path d="M10 7H5v5h4c0 2.5-1 4-3 5M20 7h-5v5h4c0 2.5-1 4-3 5" />,
  link: (
    <path d="M10 14a4.5 4.5 0 0 0 6.4 0l3-3a4.5 4.5 0 0 0-6.4-6.4l-1 1M14 10a4.5 4.5 0 0 0-6.4 0l-3 3a4.5 4.5 0 0 0 6.4 6.4l1-1" />
  ),
  image: (
    <>
      <rect x="3" y="4" width="18" height="16" rx="2" />
      <circle cx="8.5" cy="9.5" r="1.5" />
      <path d="M21 16l-5-5-9 9" />
    </>
  ),
  trash: <path d="M4 7h16M9 7V4.5h6V7M6 7l1 13h10l1-13M10 11v5M14 11v5" />,
} satisfies Record<string, ReactNode>;

export type IconName = keyof typeof ICONS;
export const ICON_NAMES = Object.keys(ICONS) as IconName[];

const MIRRORED = new Set<IconName>(['back', 'undo', 'redo', 'bulletList', 'numberedList']);

interface IconProps {
  name: IconName;
  size?: number;
}

export function Icon({ name, size = 24 }: IconProps) {
  return (
    <svg
      className={[styles.icon, MIRRORED.has(name) && styles.mirrored].filter(Boolean).join(' ')}
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {ICONS[name]}
    </svg>
  );
}
