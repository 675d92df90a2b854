import { generateJSON, type JSONContent } from '@tiptap/core';
import { Fragment, useMemo, type ReactNode } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { isAllowedLink } from './links';
import styles from './richText.module.css';
import { RICH_TEXT_COLOURS } from './richTextLook';
import { richTextExtensions } from './schema';

// Shows rich text from the service. The HTML goes through the editor's schema, which drops
// whatever it does not know, and the result becomes React elements: no markup of the service ever
// reaches the page as markup.
export default function RichText({ html }: { html: string }) {
  const doc = useMemo(() => generateJSON(html, richTextExtensions()) as JSONContent, [html]);
  return (
    <div className={styles.rich} style={RICH_TEXT_COLOURS}>
      {renderChildren(doc)}
    </div>
  );
}

function renderChildren(node: JSONContent): ReactNode {
  return node.content?.map((child, index) => <Fragment key={index}>{renderNode(child)}</Fragment>);
}

function renderNode(node: JSONContent): ReactNode {
  const children = renderChildren(node);
  switch (node.type) {
    case 'paragraph':
      return <p>{children}</p>;
    case 'heading':
      return node.attrs?.level === 3 ? <h3>{children}</h3> : <h2>{children}</h2>;
    case 'bulletList':
      return <ul>{children}</ul>;
    case 'orderedList':
      return <ol start={numberOr(node.attrs?.start, 1)}>{children}</ol>;
    case 'listItem':
      return <li>{children}</li>;
    case 'blockquote':
      return <blockquote>{children}</blockquote>;
    case 'horizontalRule':
      return <hr />;
    case 'hardBreak':
      return <br />;
    case 'image':
      return (
        <Picture
          src={String(node.attrs?.src)}
          alt={textOr(node.attrs?.alt)}
          title={textOr(node.attrs?.title)}
        />
      );
    case 'text':
      return renderMarks(node.text ?? '', node.marks ?? []);
    default:
      return children;
  }
}

// A picture without a description of its own still tells a screen reader that it is there.
function Picture({ src, alt, title }: { src: string; alt?: string; title?: string }) {
  const { t } = useTranslation();
  return <img src={src} alt={alt || t('app.editor.picture')} title={title} />;
}

function renderMarks(text: string, marks: NonNullable<JSONContent['marks']>): ReactNode {
  return marks.reduceRight<ReactNode>((inner, mark) => {
    switch (mark.type) {
      case 'bold':
        return <strong>{inner}</strong>;
      case 'italic':
        return <em>{inner}</em>;
      case 'underline':
        return <u>{inner}</u>;
      case 'strike':
        return <s>{inner}</s>;
      case 'link': {
        const href = String(mark.attrs?.href ?? '');
        return isAllowedLink(href) ? (
          <a href={href} target="_blank" rel="noopener noreferrer nofollow">
            {inner}
          </a>
        ) : (
          inner
        );
      }
      default:
        return inner;
    }
  }, text);
}

function numberOr(value: unknown, fallback: number): number {
  return typeof value === 'number' ? value : fallback;
}

function textOr(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}
