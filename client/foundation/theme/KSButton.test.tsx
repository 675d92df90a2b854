import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { I18nProvider } from '../i18n/I18nProvider';
import { KSButton } from './KSButton';

describe('KSButton', () => {
  it.each([
    ['disabled', { disabled: true }],
    ['loading', { loading: true }],
  ])('takes no presses while %s', async (_state, props) => {
    const onPress = vi.fn();
    render(<KSButton label="Save" onPress={onPress} {...props} />, { wrapper: I18nProvider });
    const button = screen.getByRole('button', { name: 'Save' });
    await userEvent.click(button);
    expect(onPress).not.toHaveBeenCalled();
    expect(button).toBeDisabled();
  });

  it('shows a spinner instead of the label while loading and says it is busy', () => {
    render(<KSButton label="Save" onPress={() => {}} loading />, { wrapper: I18nProvider });
    const button = screen.getByRole('button', { name: 'Save' });
    expect(button).toHaveAttribute('aria-busy', 'true');
    expect(button).not.toHaveTextContent('Save');
    expect(screen.getByTestId('spinner')).toBeInTheDocument();
  });
});
