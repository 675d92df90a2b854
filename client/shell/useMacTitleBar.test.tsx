import { render } from '@testing-library/react';
import { COMMAND_HOST_GLOBAL } from './desktopShell';
import { START_DRAGGING_COMMAND, TOGGLE_MAXIMIZE_COMMAND, useMacTitleBar } from './useMacTitleBar';

const invoke = vi.fn().mockResolvedValue(null);

beforeAll(() => {
  Object.defineProperty(navigator, 'platform', { value: 'MacIntel', configurable: true });
  (window as unknown as Record<string, unknown>)[COMMAND_HOST_GLOBAL] = { invoke };
});
beforeEach(() => invoke.mockClear());

function TitleBar() {
  useMacTitleBar();
  return (
    <header data-testid="bar">
      <span data-testid="name">Kestrine</span>
      <button type="button" data-testid="tab">
        <span data-testid="tab-label">Circles</span>
      </button>
      <div role="tab" data-testid="role-tab" />
      <div tabIndex={-1} data-testid="unfocusable" />
    </header>
  );
}

function press(target: Element, type: 'mousedown' | 'mouseup', detail: number, y = 20, x = 10) {
  const event = new MouseEvent(type, {
    bubbles: true,
    cancelable: true,
    button: 0,
    detail,
    clientX: x,
    clientY: y,
  });
  target.dispatchEvent(event);
  return event;
}

function doubleClick(target: Element) {
  press(target, 'mousedown', 1);
  press(target, 'mouseup', 1);
  press(target, 'mousedown', 2);
  press(target, 'mouseup', 2);
}

describe('useMacTitleBar', () => {
  it('drags the window from empty bar space', () => {
    const { getByTestId } = render(<TitleBar />);
    const down = press(getByTestId('name'), 'mousedown', 1);
    expect(down.defaultPrevented).toBe(true);
    expect(invoke).toHaveBeenCalledWith(START_DRAGGING_COMMAND);
  });

  it.each(['name', 'unfocusable'])(
    'a double click on empty space (%s) toggles maximisation',
    (id) => {
      const { getByTestId } = render(<TitleBar />);
      doubleClick(getByTestId(id));
      expect(invoke).toHaveBeenCalledWith(TOGGLE_MAXIMIZE_COMMAND);
    },
  );

  it.each(['tab', 'tab-label', 'role-tab'])(
    'a double click on a tab button (%s) does nothing',
    (id) => {
      const { getByTestId } = render(<TitleBar />);
      doubleClick(getByTestId(id));
      expect(invoke).not.toHaveBeenCalled();
    },
  );

  it('ignores presses below the bar and double clicks that moved', () => {
    const { getByTestId } = render(<TitleBar />);
    const bar = getByTestId('bar');
    press(bar, 'mousedown', 1, 58);
    press(bar, 'mousedown', 2, 20, 10);
    press(bar, 'mouseup', 2, 20, 11);
    expect(invoke).not.toHaveBeenCalled();
  });

  it('removes its listeners when the root goes away', () => {
    const { getByTestId, unmount } = render(<TitleBar />);
    const bar = getByTestId('bar');
    unmount();
    press(bar, 'mousedown', 1);
    expect(invoke).not.toHaveBeenCalled();
  });
});
