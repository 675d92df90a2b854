import { Editor } from '@tiptap/core';
import { documentHtml } from './documentHtml';
import { isAllowedPicture, normalizeLink } from './links';
import { richTextExtensions } from './schema';

function load(html: string): Editor {
  return new Editor({ extensions: richTextExtensions(), content: html });
}

describe('the rich-text document', () => {
  it.each([
    [
      'marks, a link and a line break',
      '<p><strong>bold</strong> <em>italic</em> <u>under</u> <s>struck</s> <a href="https://example.com/a?b=1">link</a><br>next line</p>',
    ],
    ['a mail link', '<p><a href="mailto:a@b.co">write</a></p>'],
    [
      'a picture and a rule',
      '<p>above</p><img src="https://cdn.example.com/p.jpg"><hr><p>below</p>',
    ],
    [
      'headings, lists and a quote',
      '<h2>Title</h2><h3>Sub</h3><ul><li><p>one</p></li></ul><ol><li><p>two</p></li></ol><blockquote><p>said</p></blockquote>',
    ],
  ])('keeps %s unchanged through load and save', (_name, html) => {
    expect(documentHtml(load(html))).toBe(html);
  });

  it.each([
    ['a javascript: link', '<p><a href="javascript:alert(1)">run</a></p>', '<p>run</p>'],
    ['a data: link', '<p><a href="data:text/html,x">run</a></p>', '<p>run</p>'],
    ['a data: picture', '<p>a</p><img src="data:image/png;base64,AAAA">', '<p>a</p>'],
    [
      'a picture over plain http',
      '<img src="http://tracker.example.com/p.gif"><p>a</p>',
      '<p>a</p>',
    ],
    ['code and a code block', '<p><code>x</code></p><pre><code>y</code></pre>', '<p>x</p><p>y</p>'],
    ['a level-1 heading', '<h1>Big</h1>', '<p>Big</p>'],
    [
      'a script and an event handler',
      '<p onclick="x()">a<script>alert(1)</script></p>',
      '<p>a</p>',
    ],
  ])('drops %s on load', (_name, html, kept) => {
    expect(documentHtml(load(html))).toBe(kept);
  });

  it('drops javascript: links and data: pictures on paste', () => {
    // jsdom has no clipboard events; the paste only needs one to exist.
    vi.stubGlobal('ClipboardEvent', class extends Event {});
    const editor = load('<p>start</p>');
    editor.commands.focus('end');
    editor.view.pasteHTML(
      '<p><a href="javascript:alert(1)">evil</a> <a href="https://ok.example">fine</a></p><img src="data:image/png;base64,AAAA">',
    );
    const html = documentHtml(editor);
    expect(html).not.toMatch(/javascript:|data:/);
    expect(html).toContain('<a href="https://ok.example">fine</a>');
    expect(html).toContain('evil');
    vi.unstubAllGlobals();
  });

  it('saves an empty document as an empty text', () => {
    expect(documentHtml(load(''))).toBe('');
    expect(documentHtml(load('<p></p>'))).toBe('');
  });

  it.each([
    ['a rule', '<p>a</p><hr>'],
    ['a picture', '<p>a</p><img src="https://cdn.example.com/p.jpg">'],
    ['a heading', '<p>a</p><h2>Title</h2>'],
  ])('reports a document ending in %s unchanged once the member is in it', (_name, html) => {
    const editor = load(html);
    const reported: string[] = [];
    editor.on('update', () => reported.push(documentHtml(editor)));
    editor.commands.focus('end');
    editor.commands.insertContent('x');
    editor.commands.undo();
    expect(reported.at(-1)).toBe(html);
  });

  it('makes no rule from typed dashes', () => {
    const editor = load('');
    editor.commands.focus();
    editor.view.dispatch(editor.state.tr.insertText('---'));
    expect(documentHtml(editor)).not.toContain('<hr>');
  });
});

describe('normalizeLink', () => {
  it.each([
    ['example.com', 'https://example.com'],
    ['  example.com/path  ', 'https://example.com/path'],
    ['a@b.co', 'mailto:a@b.co'],
    ['HTTP://x.y', 'HTTP://x.y'],
    ['mailto:me@x.y', 'mailto:me@x.y'],
    ['https://sub.example.org/?q=1', 'https://sub.example.org/?q=1'],
    ['localhost', null],
    ['https://localhost:8080', null],
    ['javascript:alert(1)', null],
    ['data:text/html,hi', null],
    ['ftp://files.example.com', null],
    ['', null],
    ['   ', null],
    ['two words.com', null],
  ])('%j → %j', (typed, href) => {
    expect(normalizeLink(typed)).toBe(href);
  });
});

describe('isAllowedPicture', () => {
  it.each([
    ['https://cdn.example.com/a.jpg', true],
    ['http://127.0.0.1:8787/media/a.jpg', true],
    ['http://cdn.example.com/a.jpg', false],
    ['data:image/png;base64,AAAA', false],
    ['javascript:alert(1)', false],
  ])('%s', (src, allowed) => {
    expect(isAllowedPicture(src)).toBe(allowed);
  });
});

describe('normalizeRichText', () => {
  it.each([
    ['<p>hi</p>', '<p>hi</p>'],
    ['<p>a<br>b</p><hr>', '<p>a<br>b</p><hr>'],
    ['<p></p>', ''],
    ['', ''],
    ['<p><b>x</b></p>', '<p><strong>x</strong></p>'],
    ['<p>a</p><p></p><p></p>', '<p>a</p>'],
    ['<p></p><p></p>', ''],
  ])('%j as the editor saves it', async (html, saved) => {
    const { normalizeRichText } = await import('./normalize');
    expect(normalizeRichText(html)).toBe(saved);
    expect(documentHtml(load(html))).toBe(saved);
  });
});
