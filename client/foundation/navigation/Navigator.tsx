import { useEffect, useRef, useState } from 'react';
import { RouterProvider, type RouteObject } from 'react-router';
import { CanGoBackContext } from '../theme/BackButton';
import { useAuth } from '../session/AuthProvider';
import { useStartupWelcome } from '../session/StartupWelcomeProvider';
import { activeGroup } from './accessGroups';
import { ActiveGroupContext } from './Guard';
import { AppHistory, currentAddress } from './history';

interface NavigatorProps {
  routes: RouteObject[];
}

// Shows the screen of the current address under the access group the session allows, and moves
// to the opened group's first screen whenever that group changes.
export function Navigator({ routes }: NavigatorProps) {
  const { status } = useAuth();
  const { showWelcome } = useStartupWelcome();
  const active = activeGroup(status, showWelcome);
  const [state, setState] = useState(() => ({
    active,
    history: AppHistory.startingAt(routes, currentAddress()),
  }));

  if (state.active !== active) {
    setState({ active, history: state.history.switchTo(active) });
  }

  useEffect(() => listenForHistoryKeys(state.history), [state.history]);
  useDisposeWhenReplaced(state.history);

  return (
    <ActiveGroupContext.Provider value={state.active}>
      <CanGoBackContext.Provider value={() => state.history.canGoBack}>
        <RouterProvider router={state.history.router} />
      </CanGoBackContext.Provider>
    </ActiveGroupContext.Provider>
  );
}

// A history goes once another has taken its place or the navigator has gone. The check waits a
// turn because development builds unmount and remount every effect once at start.
function useDisposeWhenReplaced(history: AppHistory) {
  const current = useRef(history);
  const mounted = useRef(false);
  useEffect(() => {
    mounted.current = true;
    current.current = history;
    return () => {
      mounted.current = false;
      setTimeout(() => {
        if (!mounted.current || current.current !== history) history.dispose();
      }, 0);
    };
  }, [history]);
}

// Alt+Left / Alt+Right and the mouse's back and forward buttons walk the app's own history.
function listenForHistoryKeys(history: AppHistory): () => void {
  const go = (delta: -1 | 1) => {
    if (delta < 0 && !history.canGoBack) return;
    void history.router.navigate(delta);
  };
  const onKey = (event: KeyboardEvent) => {
    if (!event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === 'ArrowLeft') go(-1);
    else if (event.key === 'ArrowRight') go(1);
  };
  const onMouse = (event: MouseEvent) => {
    if (event.button === 3) go(-1);
    else if (event.button === 4) go(1);
  };
  window.addEventListener('keydown', onKey);
  window.addEventListener('mouseup', onMouse);
  return () => {
    window.removeEventListener('keydown', onKey);
    window.removeEventListener('mouseup', onMouse);
  };
}
