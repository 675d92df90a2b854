import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { I18nProvider } from '../i18n/I18nProvider';
import { WebRoutes } from '../transport';
import { ConsentLine } from './ConsentLine';
import { withElements } from './placeholders';

describe('ConsentLine', () => {
  it('reads as one sentence whose two names open the service pages in the browser', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    render(<ConsentLine />, { wrapper: I18nProvider });
    expect(screen.getByRole('paragraph')).toHaveTextContent(
      'By continuing you agree to our Terms and Privacy Policy.',
    );
    await userEvent.click(screen.getByRole('link', { name: 'Terms' }));
    await userEvent.click(screen.getByRole('link', { name: 'Privacy Policy' }));
    expect(open.mock.calls).toEqual([
      [WebRoutes.terms, '_blank', 'noopener'],
      [WebRoutes.privacy, '_blank', 'noopener'],
    ]);
    open.mockRestore();
  });
});

describe('withElements', () => {
  it('keeps markup in a text as text and fills only the placeholders it was given', () => {
    const { container } = render(
      <p>
        {withElements('<b>{{a}}</b> {{b}} {{constructor}} {{a}}', {
          a: <i>one</i>,
        })}
      </p>,
    );
    expect(container.querySelector('b')).toBeNull();
    expect(container.querySelectorAll('i')).toHaveLength(2);
    expect(container.textContent).toBe('<b>one</b> {{b}} {{constructor}} one');
  });
});
