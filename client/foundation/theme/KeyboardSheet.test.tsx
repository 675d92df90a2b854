import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { KeyboardSheet } from './KeyboardSheet';

function Harness() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Rename
      </button>
      <KeyboardSheet visible={open} onRequestClose={() => setOpen(false)} label="Rename circle">
        <input aria-label="Name" />
        <button type="button">Save</button>
      </KeyboardSheet>
    </>
  );
}

describe('KeyboardSheet', () => {
  it('takes the focus, keeps Tab inside, and closes on Escape with the focus back', async () => {
    render(<Harness />);
    const opener = screen.getByRole('button', { name: 'Rename' });
    await userEvent.click(opener);
    expect(screen.getByRole('dialog', { name: 'Rename circle' })).toBeInTheDocument();
    expect(screen.getByLabelText('Name')).toHaveFocus();
    await userEvent.tab();
    expect(screen.getByRole('button', { name: 'Save' })).toHaveFocus();
    await userEvent.tab();
    expect(screen.getByLabelText('Name')).toHaveFocus();
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(opener).toHaveFocus();
  });

  it('closes on a press on the scrim but not inside the sheet', async () => {
    render(<Harness />);
    await userEvent.click(screen.getByRole('button', { name: 'Rename' }));
    const dialog = screen.getByRole('dialog');
    await userEvent.click(dialog);
    expect(dialog).toBeInTheDocument();
    await userEvent.click(dialog.parentElement!);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
