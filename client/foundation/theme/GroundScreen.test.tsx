import { render, screen } from '@testing-library/react';
import { ShellChromeProvider } from '../shell/ShellChrome';
import { GroundScreen } from './GroundScreen';
import { HeaderSpacer } from './GroundScroll';

describe('GroundScreen', () => {
  it.each([
    ['with neither chrome nor header', 0, false, 16],
    ['under the shell chrome', 50, false, 66],
    ['under chrome and a header not yet measured', 50, true, 114],
  ])('starts the content %s at %i', (_case, chrome, withHeader, offset) => {
    render(
      <ShellChromeProvider value={chrome}>
        <GroundScreen header={withHeader ? <p>Header</p> : undefined}>
          <div data-testid="content">
            <HeaderSpacer />
          </div>
        </GroundScreen>
      </ShellChromeProvider>,
    );
    expect(screen.getByTestId('content').firstChild).toHaveStyle({ height: `${offset}px` });
  });
});
