// Inside the desktop host the reset email's link, "kestrine://recovery/reset?code=…", comes back as
// a deep link; while recovery is open it leads straight to the new password.
import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { DESKTOP_DEEP_LINK_EVENT, desktopShell } from '../../shell';
import { parseResetLink } from './resetLink';

export function useResetLink(): void {
  const navigate = useNavigate();
  useEffect(() => {
    if (!desktopShell()) return;
    const onLink = (event: Event) => {
      const code = parseResetLink((event as CustomEvent<unknown>).detail);
      if (code) void navigate(`/recovery/reset?${new URLSearchParams({ code })}`);
    };
    window.addEventListener(DESKTOP_DEEP_LINK_EVENT, onLink);
    return () => window.removeEventListener(DESKTOP_DEEP_LINK_EVENT, onLink);
  }, [navigate]);
}
