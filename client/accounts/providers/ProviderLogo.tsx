// Our own small drawings of the providers' marks, 20 pixels square at the start of their buttons.
import type { ReactNode } from 'react';

const LOGOS: Record<string, ReactNode> = {
  Apple: (
    <>
      <path
        fill="currentColor"
        d="M12 7.2c1.6-1 4.6-1.3 6.2 1.3-2.6 1.6-2.3 5.5.4 6.6-.6 1.8-1.9 4.2-3.4 4.4-1.2.2-1.7-.6-3.2-.6s-2 .8-3.2.6C6.4 19.2 4 15 4 11.8 4 8.4 6.6 6.3 9 7.2c1.2.4 2 .5 3 0z"
      />
      <path fill="currentColor" d="M12.2 6.4c0-1.9 1.5-3.4 3.3-3.6.1 2-1.5 3.6-3.3 3.6z" />
    </>
  ),
  Google: (
    <g fill="none" strokeWidth="3.2">
      <path stroke="#EA4335" d="M17.6 6.6A8 8 0 0 0 4.9 8.3" />
      <path stroke="#FBBC05" d="M4.9 8.3a8 8 0 0 0 0 7.4" />
      <path stroke="#34A853" d="M4.9 15.7a8 8 0 0 0 13.4 1.1" />
      <path stroke="#4285F4" d="M18.3 16.8A8 8 0 0 0 20 12h-8" />
    </g>
  ),
  Microsoft: (
    <>
      <rect x="3" y="3" width="8.5" height="8.5" fill="#F25022" />
      <rect x="12.5" y="3" width="8.5" height="8.5" fill="#7FBA00" />
      <rect x="3" y="12.5" width="8.5" height="8.5" fill="#00A4EF" />
      <rect x="12.5" y="12.5" width="8.5" height="8.5" fill="#FFB900" />
    </>
  ),
  Facebook: (
    <>
      <circle cx="12" cy="12" r="10" fill="#FFFFFF" />
      <path
        fill="#1877F2"
        d="M13.3 22v-7h2.4l.4-2.8h-2.8v-1.8c0-.8.3-1.4 1.4-1.4h1.5V6.5c-.3 0-1.2-.1-2.2-.1-2.2 0-3.6 1.3-3.6 3.7v2.1H8v2.8h2.4v7z"
      />
    </>
  ),
  Twitter: (
    <path
      stroke="currentColor"
      strokeWidth="2.2"
      strokeLinecap="round"
      d="M5 4.5l14 15M19 4.5l-14 15"
    />
  ),
  Steam: (
    <>
      <circle cx="12" cy="12" r="9.5" fill="none" stroke="currentColor" strokeWidth="1.8" />
      <circle cx="15" cy="9.5" r="2.6" fill="none" stroke="currentColor" strokeWidth="1.6" />
      <circle cx="8.6" cy="15" r="1.8" fill="currentColor" />
      <path stroke="currentColor" strokeWidth="1.8" d="M9.6 14.2l3.5-3" />
    </>
  ),
  Spotify: (
    <>
      <circle cx="12" cy="12" r="10" fill="#1ED760" />
      <g fill="none" stroke="#000000" strokeLinecap="round">
        <path strokeWidth="2" d="M6.5 9.3c3.6-1.1 7.7-.8 11 1" />
        <path strokeWidth="1.7" d="M7.2 12.5c3-.8 6.2-.5 8.9.9" />
        <path strokeWidth="1.4" d="M7.8 15.5c2.4-.6 4.8-.4 6.9.7" />
      </g>
    </>
  ),
};

export function ProviderLogo({ id }: { id: string }) {
  const drawing = LOGOS[id] ?? (
    <text x="12" y="16.5" textAnchor="middle" fontSize="13" fontWeight="700" fill="currentColor">
      {id.slice(0, 1).toUpperCase()}
    </text>
  );
  return (
    <svg width={20} height={20} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      {drawing}
    </svg>
  );
}
