import { createContext, useContext } from 'react';
import { Spacing } from '../theme/tokens';

// Height of the tab bar lying over the content, so screens can keep clear of it.
export const DEFAULT_SHELL_CHROME_HEIGHT = 42 + 2 * Spacing.two;

const ShellChromeContext = createContext(0);
export const ShellChromeProvider = ShellChromeContext.Provider;

export function useShellChromeHeight(): number {
  return useContext(ShellChromeContext);
}
