import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { I18nProvider } from '../i18n/I18nProvider';
import { DateTimeField } from './DateTimeField';
import type { DateTimeMode } from './dateTimeValue';

function Harness({
  mode,
  initial,
  onChange,
}: {
  mode: DateTimeMode;
  initial: string;
  onChange: (v: string) => void;
}) {
  const [value, setValue] = useState(initial);
  return (
    <DateTimeField
      label="When"
      mode={mode}
      value={value}
      onChange={(next) => {
        onChange(next);
        setValue(next);
      }}
    />
  );
}

const renderField = (mode: DateTimeMode, initial: string) => {
  const onChange = vi.fn();
  render(<Harness mode={mode} initial={initial} onChange={onChange} />, { wrapper: I18nProvider });
  return { onChange, input: screen.getByLabelText('When') as HTMLInputElement };
};

describe('DateTimeField', () => {
  it.each<[DateTimeMode, string, string, string, string]>([
    ['date', '2024-03-05', '2024-03-05', '2025-12-31', '2025-12-31'],
    ['time', '14:07', '14:07', '09:30', '09:30'],
    ['datetime', '2024-03-05 14:07', '2024-03-05T14:07', '2025-12-31T23:59', '2025-12-31 23:59'],
  ])('%s: shows %j as %j and hands a picked %j back as %j', (mode, value, shown, picked, out) => {
    const { input, onChange } = renderField(mode, value);
    expect(input.value).toBe(shown);
    fireEvent.change(input, { target: { value: picked } });
    expect(onChange).toHaveBeenLastCalledWith(out);
    expect(input.value).toBe(picked);
  });

  it('"Clear" empties a set value and then goes away', async () => {
    const { input, onChange } = renderField('datetime', '2024-03-05 14:07');
    await userEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(onChange).toHaveBeenLastCalledWith('');
    expect(input.value).toBe('');
    expect(screen.queryByRole('button', { name: 'Clear' })).toBeNull();
  });

  it('offers no "Clear" while disabled and carries its own wording when given', () => {
    render(
      <DateTimeField
        mode="date"
        value="2024-03-05"
        onChange={() => {}}
        clearLabel="No end date"
        disabled
      />,
      { wrapper: I18nProvider },
    );
    expect(screen.getByRole('button', { name: 'No end date' })).toBeDisabled();
  });

  it('limits the picker to whole days', () => {
    render(
      <DateTimeField
        label="Starts"
        mode="datetime"
        value=""
        onChange={() => {}}
        minimumDate={new Date(2025, 5, 1, 12, 0)}
        maximumDate={new Date(2025, 5, 30)}
        error="Pick a day in June"
      />,
      { wrapper: I18nProvider },
    );
    const input = screen.getByLabelText('Starts');
    expect(input).toHaveAttribute('min', '2025-06-01T00:00');
    expect(input).toHaveAttribute('max', '2025-06-30T00:00');
    expect(input).toHaveAccessibleDescription('Pick a day in June');
  });
});
