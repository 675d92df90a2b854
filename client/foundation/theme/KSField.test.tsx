import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { I18nProvider } from '../i18n/I18nProvider';
import { KSField } from './KSField';
import { Colors } from './tokens';

describe('KSField', () => {
  it('shows and hides a password with a named button', async () => {
    render(<KSField label="Password" secureTextEntry defaultValue="s3cret" />, {
      wrapper: I18nProvider,
    });
    const input = screen.getByLabelText('Password');
    expect(input).toHaveAttribute('type', 'password');
    await userEvent.click(screen.getByRole('button', { name: 'Show password' }));
    expect(input).toHaveAttribute('type', 'text');
    await userEvent.click(screen.getByRole('button', { name: 'Hide password' }));
    expect(input).toHaveAttribute('type', 'password');
  });

  it('counts what is typed against the maximum, turning amber near it', async () => {
    render(<KSField label="Bio" showCount maxLength={10} />, { wrapper: I18nProvider });
    const input = screen.getByLabelText('Bio');
    await userEvent.type(input, 'abcdefgh');
    expect(screen.getByText('8/10')).toHaveStyle({ color: Colors.textSecondary });
    await userEvent.type(input, 'i');
    expect(screen.getByText('9/10')).toHaveStyle({ color: Colors.accent });
  });

  it('marks an error on the input and says it under the field', () => {
    render(<KSField label="Email" value="x" onChange={() => {}} error="Not an email address" />, {
      wrapper: I18nProvider,
    });
    const input = screen.getByLabelText('Email');
    expect(input).toHaveAttribute('aria-invalid', 'true');
    expect(input).toHaveAccessibleDescription('Not an email address');
  });
});
