// The one document model of rich text: what the editor can hold, what is loaded from the service
// and what the read-only renderer draws. Anything outside it is dropped when HTML is parsed.
import type { Extensions } from '@tiptap/core';
import Image, { type ImageOptions } from '@tiptap/extension-image';
import HorizontalRule from '@tiptap/extension-horizontal-rule';
import StarterKit from '@tiptap/starter-kit';
import { isAllowedLink, isAllowedPicture } from './links';

// The toolbar offers no rule, and typing "---" makes none, but a rule the service sent survives
// an edit of the text around it.
const KeptRule = HorizontalRule.extend({
  addInputRules: () => [],
  addPasteRules: () => [],
});

interface SafeImageOptions extends ImageOptions {
  describedAs: string;
}

const SafeImage = Image.extend<SafeImageOptions>({
  addOptions() {
    return { ...this.parent!(), describedAs: '' };
  },
  // A picture in a member's text comes without a description. The editor shows it with a plain
  // one so that a screen reader still says a picture is there; the saved HTML stays as it was.
  addNodeView() {
    const describedAs = this.options.describedAs;
    return ({ HTMLAttributes }) => {
      const dom = document.createElement('img');
      for (const [name, value] of Object.entries(HTMLAttributes))
        if (value != null) dom.setAttribute(name, String(value));
      if (!dom.getAttribute('alt')) dom.setAttribute('alt', describedAs);
      return { dom };
    };
  },
  parseHTML() {
    return [
      {
        tag: 'img[src]',
        getAttrs: (element) => (isAllowedPicture(element.getAttribute('src') ?? '') ? null : false),
      },
    ];
  },
});

/** The extensions of the document model; `pictureDescription` is what an editor says of a picture. */
export function richTextExtensions(pictureDescription = ''): Extensions {
  return [
    StarterKit.configure({
      code: false,
      codeBlock: false,
      horizontalRule: false,
      heading: { levels: [2, 3] },
      link: {
        openOnClick: false,
        autolink: true,
        linkOnPaste: true,
        defaultProtocol: 'https',
        HTMLAttributes: { target: null, rel: null },
        isAllowedUri: (url) => isAllowedLink(url),
      },
    }),
    KeptRule,
    SafeImage.configure({ inline: false, allowBase64: false, describedAs: pictureDescription }),
  ];
}
