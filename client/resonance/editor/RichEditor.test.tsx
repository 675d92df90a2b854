import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { RichEditor, RichText, type RichEditorProps } from '.';

function renderEditor(props: Partial<RichEditorProps> = {}) {
  const onChange = vi.fn();
  const all = { value: '', onChange, contentKey: 0, placeholder: 'Say something', ...props };
  const view = render(
    <I18nProvider deviceTags={['en']}>
      <RichEditor {...all} />
    </I18nProvider>,
  );
  const rerender = (next: Partial<RichEditorProps>) =>
    view.rerender(
      <I18nProvider deviceTags={['en']}>
        <RichEditor {...all} {...next} />
      </I18nProvider>,
    );
  return { onChange, rerender };
}

describe('RichEditor', () => {
  it('offers the toolbar in its order, with nothing to undo yet', async () => {
    renderEditor();
    const toolbar = await screen.findByRole('toolbar');
    expect(
      within(toolbar)
        .getAllByRole('button')
        .map((b) => b.getAttribute('aria-label')),
    ).toEqual([
      'Bold',
      'Italic',
      'Underline',
      'Strikethrough',
      'Heading',
      'Subheading',
      'Bulleted list',
      'Numbered list',
      'Quote',
      'Link',
      'Picture',
      'Undo',
      'Redo',
    ]);
    expect(within(toolbar).getByRole('button', { name: 'Undo' })).toBeDisabled();
  });

  it('disables the whole toolbar while disabled', async () => {
    renderEditor({ disabled: true });
    const toolbar = await screen.findByRole('toolbar');
    for (const button of within(toolbar).getAllByRole('button')) expect(button).toBeDisabled();
  });

  it('reloads on a new content key without reporting a change', async () => {
    const { onChange, rerender } = renderEditor({ value: '<p>first</p>' });
    expect(await screen.findByText('first')).toBeInTheDocument();
    rerender({ value: '<p>second</p>', contentKey: 0 });
    expect(screen.getByText('first')).toBeInTheDocument();
    rerender({ value: '<p>second</p>', contentKey: 1 });
    expect(await screen.findByText('second')).toBeInTheDocument();
    expect(onChange).not.toHaveBeenCalled();
  });

  it('refuses an address without a dot and links a typed domain over https', async () => {
    const { onChange } = renderEditor();
    fireEvent.click(await screen.findByRole('button', { name: 'Link' }));
    const field = screen.getByRole('textbox', { name: 'Link' });
    fireEvent.change(field, { target: { value: 'localhost' } });
    fireEvent.click(screen.getByRole('button', { name: 'Set link' }));
    expect(screen.getByText('A web address or an email address.')).toBeInTheDocument();
    fireEvent.change(field, { target: { value: 'example.com' } });
    fireEvent.click(screen.getByRole('button', { name: 'Set link' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(onChange).toHaveBeenLastCalledWith(
      '<p><a href="https://example.com">https://example.com</a></p>',
    );
  });

  it('inserts an uploaded picture by its address, and says when the upload failed', async () => {
    const onPickImage = vi
      .fn()
      .mockRejectedValueOnce(new Error('offline'))
      .mockResolvedValueOnce('https://media.example.com/p.jpg');
    const { onChange } = renderEditor({ onPickImage });
    fireEvent.click(await screen.findByRole('button', { name: 'Picture' }));
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: 'From your photos' })),
    );
    expect(screen.getByText('The picture could not be uploaded.')).toBeInTheDocument();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: 'From your photos' })),
    );
    expect(onChange).toHaveBeenLastCalledWith(
      expect.stringMatching(/^<img src="https:\/\/media.example.com\/p.jpg">/),
    );
    // Described for a screen reader on the page, though not in what is saved.
    expect(screen.getByRole('img', { name: 'Picture' })).toHaveAttribute(
      'src',
      'https://media.example.com/p.jpg',
    );
  });

  it('stops an upload and inserts nothing when the picture sheet is cancelled', async () => {
    let finish!: (url: string) => void;
    const onPickImage = vi.fn(
      (_signal: AbortSignal) => new Promise<string>((resolve) => (finish = resolve)),
    );
    const { onChange } = renderEditor({ onPickImage });
    fireEvent.click(await screen.findByRole('button', { name: 'Picture' }));
    fireEvent.click(screen.getByRole('button', { name: 'From your photos' }));
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onPickImage.mock.calls[0]![0].aborted).toBe(true);
    await act(async () => finish('https://media.example.com/late.jpg'));
    expect(onChange).not.toHaveBeenCalled();
  });

  it('accepts only an https picture link', async () => {
    const { onChange } = renderEditor();
    fireEvent.click(await screen.findByRole('button', { name: 'Picture' }));
    const field = screen.getByRole('textbox', { name: 'Or a link to a picture' });
    fireEvent.change(field, { target: { value: 'http://media.example.com/p.jpg' } });
    fireEvent.click(screen.getByRole('button', { name: 'Insert the link' }));
    expect(screen.getByText('An https address of a picture.')).toBeInTheDocument();
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe('RichText', () => {
  const renderText = (html: string) =>
    render(
      <I18nProvider deviceTags={['en']}>
        <RichText html={html} />
      </I18nProvider>,
    );

  it('shows what the schema knows and nothing else', async () => {
    const { container } = renderText(
      '<h2>Hi</h2><p>a <a href="https://x.example">safe</a> <a href="javascript:alert(1)">bad</a>' +
        '<img src="x" onerror="alert(1)"><script>alert(2)</script></p><iframe src="https://x.example"></iframe>',
    );
    expect(await screen.findByRole('heading', { name: 'Hi' })).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'safe' })).toHaveAttribute('href', 'https://x.example');
    expect(screen.queryByRole('link', { name: 'bad' })).toBeNull();
    expect(screen.getByText(/bad/)).toBeInTheDocument();
    expect(container.querySelector('script, iframe, [onerror]')).toBeNull();
  });

  it('describes a picture by its own text, or as a picture when it has none', async () => {
    renderText(
      '<img src="https://media.example.com/a.jpg" alt="A heron"><img src="https://media.example.com/b.jpg">',
    );
    expect(await screen.findByRole('img', { name: 'A heron' })).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'Picture' })).toHaveAttribute(
      'src',
      'https://media.example.com/b.jpg',
    );
  });
});
