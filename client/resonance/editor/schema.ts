// The one document model of rich text: what the editor can hold, what is loaded from the service
// and what the read-only renderer draws. Anything outside it is dropped when HTML is parsed.
import type { Extensions } from '@tiptap/core';
import Image from '@tiptap/extension-image';
import HorizontalRule from '@tiptap/extension-horizontal-rule';
import StarterKit from '@tiptap/starter-kit';
import { isAllowedLink, isAllowedPicture } from './links';

// The toolbar offers no rule, and typing "---" makes none, but a rule the service sent survives
// an edit of the text around it.
const KeptRule = HorizontalRule.extend({
  addInputRules: () => [],
  addPasteRules: () => [],
});

const SafeImage = Image.extend({
  parseHTML() {
    return [
      {
        tag: 'img[src]',
        getAttrs: (element) => (isAllowedPicture(element.getAttribute('src') ?? '') ? null : false),
      },
    ];
  },
}).configure({ inline: false, allowBase64: false });

export function richTextExtensions(): Extensions {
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
    SafeImage,
  ];
}
