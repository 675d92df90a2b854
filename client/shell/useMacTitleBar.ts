// On the macOS host the page draws its own title bar: a press on empty space in the top strip
// drags the window, and a double click there toggles maximisation.
import { useEffect } from 'react';
import { commandHostInvoke } from './desktopShell';
import { isMacShell, MAC_TITLE_BAR_HEIGHT } from './platform';

export const START_DRAGGING_COMMAND = 'start_dragging';
export const TOGGLE_MAXIMIZE_COMMAND = 'toggle_maximize';

const INTERACTIVE_TAGS = new Set([
  'A',
  'BUTTON',
  'INPUT',
  'SELECT',
  'TEXTAREA',
  'LABEL',
  'SUMMARY',
]);
const INTERACTIVE_ROLES = new Set([
  'button',
  'link',
  'menuitem',
  'tab',
  'checkbox',
  'radio',
  'switch',
  'option',
]);

function isInteractive(element: Element): boolean {
  if (INTERACTIVE_TAGS.has(element.tagName)) return true;
  const editable = element.getAttribute('contenteditable');
  if (editable !== null && editable !== 'false') return true;
  const tabindex = element.getAttribute('tabindex');
  if (tabindex !== null && tabindex !== '-1') return true;
  const role = element.getAttribute('role');
  return role !== null && INTERACTIVE_ROLES.has(role);
}

function pressOnEmptyBar(event: MouseEvent): boolean {
  if (event.button !== 0 || event.clientY >= MAC_TITLE_BAR_HEIGHT) return false;
  for (let node = event.target as Node | null; node; node = node.parentNode) {
    if (node instanceof Element && isInteractive(node)) return false;
  }
  return true;
}

export function useMacTitleBar(): void {
  useEffect(() => {
    const invoke = commandHostInvoke();
    if (!invoke || !isMacShell() || typeof document === 'undefined') return;
    const call = (command: string) => {
      invoke(command).catch(() => undefined);
    };
    let doubleClickAt: { x: number; y: number } | null = null;

    const onMouseDown = (event: MouseEvent) => {
      if (!pressOnEmptyBar(event)) return;
      if (event.detail === 1) {
        event.preventDefault();
        call(START_DRAGGING_COMMAND);
      } else if (event.detail === 2) {
        doubleClickAt = { x: event.clientX, y: event.clientY };
      }
    };
    const onMouseUp = (event: MouseEvent) => {
      if (event.detail !== 2 || !pressOnEmptyBar(event)) return;
      const at = doubleClickAt;
      doubleClickAt = null;
      if (at && at.x === event.clientX && at.y === event.clientY) call(TOGGLE_MAXIMIZE_COMMAND);
    };
    document.addEventListener('mousedown', onMouseDown);
    document.addEventListener('mouseup', onMouseUp);
    return () => {
      document.removeEventListener('mousedown', onMouseDown);
      document.removeEventListener('mouseup', onMouseUp);
    };
  }, []);
}
