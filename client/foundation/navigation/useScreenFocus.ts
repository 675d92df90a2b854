import { useContext, useEffect, useRef } from 'react';
import { ScreenRefreshContext } from './ScreenRefresh';

// Calls `onFocus` each time its screen gains focus: when the screen becomes current (the router
// shows one screen at a time and mounts it anew on every visit, going back included) and when the
// window comes back while the screen shows. The call waits for the next turn of the event loop,
// so a screen passed through on the way elsewhere, or a window hidden again at once, loads nothing.
// Inside a ScreenRefresh, the screen's Refresh button calls it too.
export function useScreenFocus(onFocus: () => void): void {
  const latest = useRef(onFocus);
  useEffect(() => {
    latest.current = onFocus;
  });

  const refresh = useContext(ScreenRefreshContext);
  useEffect(() => refresh?.subscribe(() => latest.current()), [refresh]);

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

// Loads on focus and on Refresh like useScreenFocus, and again at once whenever `load` changes,
// that is whenever what it loads changed while the screen shows (another id, language or session).
export function useFocusLoad(load: () => void): void {
  useScreenFocus(load);
  const latest = useRef(load);
  useEffect(() => {
    if (latest.current === load) return;
    latest.current = load;
    load();
  }, [load]);
}
