import { useEffect, useRef } from 'react';

// Calls `onFocus` each time its screen gains focus: when the screen becomes current (the router
// shows one screen at a time and mounts it anew on every visit, going back included) and when the
// window comes back while the screen shows. The call waits for the next turn of the event loop,
// so a screen passed through on the way elsewhere, or a window hidden again at once, loads nothing.
export function useScreenFocus(onFocus: () => void): void {
  const latest = useRef(onFocus);
  useEffect(() => {
    latest.current = onFocus;
  });

  useEffect(() => {
    let pending: ReturnType<typeof setTimeout> | undefined;
    const lose = () => {
      clearTimeout(pending);
      pending = undefined;
    };
    const gain = () => {
      lose();
      pending = setTimeout(() => {
        pending = undefined;
        latest.current();
      }, 0);
    };
    const onVisibility = () => (document.visibilityState === 'hidden' ? lose() : gain());
    const onWindowFocus = () => {
      if (document.visibilityState !== 'hidden') gain();
    };

    gain();
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('focus', onWindowFocus);
    window.addEventListener('blur', lose);
    return () => {
      lose();
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('focus', onWindowFocus);
      window.removeEventListener('blur', lose);
    };
  }, []);
}
