import { useEffect, useRef } from 'react';

// When an inline form closes, focus goes back to the button that opened it (the first button in
// the returned ref's element) instead of falling to the page with the form's removed field.
export function useFocusBack<T extends HTMLElement>(open: boolean) {
  const ref = useRef<T>(null);
  const wasOpen = useRef(open);
  useEffect(() => {
    if (wasOpen.current && !open) ref.current?.querySelector('button')?.focus();
    wasOpen.current = open;
  }, [open]);
  return ref;
}
