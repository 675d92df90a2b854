import type { ReactNode } from 'react';
import { Palette } from '../theme/tokens';

// Tab icons on a 24 × 24 grid. "Own colours" icons keep their palette; tinted ones take the
// colour they are given.

interface IconProps {
  tint: string;
}

// The line-drawn icons share their grid and stroke.
function LineIcon({ stroke, children }: { stroke?: string; children: ReactNode }) {
  return (
    <svg
      width="24"
      height="24"
      viewBox="0 0 24 24"
      aria-hidden="true"
      fill="none"
      stroke={stroke}
      strokeWidth="1.8"
      strokeLinecap="round"
    >
      {children}
    </svg>
  );
}

export function ConnectIcon() {
  return (
    <svg width="24" height="24" viewBox="0 0 24 24" aria-hidden="true">
      <circle cx="9" cy="12" r="6" fill="none" stroke={Palette.magenta} strokeWidth="2" />
      <circle cx="15" cy="12" r="6" fill="none" stroke={Palette.cyan} strokeWidth="2" />
    </svg>
  );
}

export function ConnectionsIcon({ tint }: IconProps) {
  return (
    <LineIcon stroke={tint}>
      <circle cx="8.5" cy="8" r="3" />
      <circle cx="16" cy="9.5" r="2.5" />
      <path d="M3 19c.6-3.2 2.8-5 5.5-5s4.9 1.8 5.5 5" />
      <path d="M14.5 14.3c.5-.2 1-.3 1.5-.3 2.2 0 3.9 1.5 4.4 4" />
    </LineIcon>
  );
}

export function ResonanceIcon() {
  return (
    <LineIcon>
      <circle cx="12" cy="12" r="2.5" fill={Palette.magenta} stroke="none" />
      <path d="M7.5 7.5a6.4 6.4 0 0 0 0 9" stroke={Palette.ultraviolet} />
      <path d="M16.5 7.5a6.4 6.4 0 0 1 0 9" stroke={Palette.ultraviolet} />
      <path d="M4.6 4.6a10.5 10.5 0 0 0 0 14.8" stroke={Palette.cyan} />
      <path d="M19.4 4.6a10.5 10.5 0 0 1 0 14.8" stroke={Palette.cyan} />
    </LineIcon>
  );
}

export function CirclesIcon({ tint }: IconProps) {
  const dots = [0, 1, 2, 3, 4, 5].map((i) => {
    const angle = (Math.PI / 3) * i - Math.PI / 2;
    return { x: 12 + 7.5 * Math.cos(angle), y: 12 + 7.5 * Math.sin(angle) };
  });
  return (
    <svg width="24" height="24" viewBox="0 0 24 24" aria-hidden="true" fill={tint}>
      {dots.map(({ x, y }, i) => (
        <circle key={i} cx={x} cy={y} r="2.1" />
      ))}
      <circle cx="12" cy="12" r="2.6" fill="none" stroke={tint} strokeWidth="1.6" />
    </svg>
  );
}

export function IdentityIcon({ tint }: IconProps) {
  return (
    <LineIcon stroke={tint}>
      <circle cx="12" cy="8.5" r="3.5" />
      <path d="M5 20c.8-3.8 3.6-6 7-6s6.2 2.2 7 6" />
    </LineIcon>
  );
}
