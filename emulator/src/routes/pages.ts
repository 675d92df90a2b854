// The service's web pages that the client opens in the system browser: terms, privacy,
// data deletion and download. Plain, self-contained HTML; nothing on them is computed.
import type { Area } from '../core/area.ts';
import { BACKEND_BUILD } from '../core/backendBuild.ts';
import { SUPPORT_EMAIL } from './accounts.ts';

interface Page {
  path: string;
  title: string;
  paragraphs: readonly string[];
}

const PAGES: readonly Page[] = [
  {
    path: '/terms',
    title: 'Terms of use',
    paragraphs: [
      'Kestrine is for finding your people and meeting them in real life. By using it you agree to treat other members with respect, to share only what is yours to share, and to meet others safely.',
      'You keep the rights to what you write. You allow us to store it and show it to the members and circles you chose.',
      'We may suspend an account that harasses others, spreads hate, deceives or endangers anyone. A suspended member can appeal once.',
      'This is the local emulator of the Kestrine service; these terms stand in for the real ones.',
    ],
  },
  {
    path: '/privacy',
    title: 'Privacy',
    paragraphs: [
      'We keep what you give us to run Kestrine for you: your identities, your interests, the circles you join and the conversations you take part in.',
      'Your position is shared only when you share it, with whom you choose, and as roughly as you choose.',
      'We do not sell your data. You can see, export and delete what we keep about you.',
      'This is the local emulator of the Kestrine service; everything it stores stays on this machine.',
    ],
  },
  {
    path: '/data-deletion',
    title: 'Deleting your data',
    paragraphs: [
      'You can delete your account in the app: open your account page and choose to delete it. Your identities, connections and messages are removed.',
      `If you can no longer sign in, write to ${SUPPORT_EMAIL} from the address you signed up with and we will delete your account for you.`,
    ],
  },
  {
    path: '/download',
    title: 'Download Kestrine',
    paragraphs: [
      `The current version of Kestrine is ${BACKEND_BUILD.display}.`,
      'Kestrine for Windows, macOS and Linux is published here. The desktop app updates itself in place when a newer build is out.',
    ],
  },
];

export const pages: Area = {
  name: 'pages',
  routes(app) {
    for (const page of PAGES) {
      const html = render(page);
      app.get(page.path, (_request, reply) => {
        reply.type('text/html; charset=utf-8').send(html);
      });
    }
  },
};

function render(page: Page): string {
  const body = page.paragraphs.map((p) => `    <p>${escapeHtml(p)}</p>`).join('\n');
  return `<!doctype html>
<html lang="en">
  <head>
    <meta charset="utf-8" />
    <meta name="viewport" content="width=device-width, initial-scale=1" />
    <title>${escapeHtml(page.title)} · Kestrine</title>
    <style>
      body { font-family: system-ui, sans-serif; max-width: 40rem; margin: 3rem auto; padding: 0 1.25rem; line-height: 1.55; color: #1d1a24; }
      h1 { font-weight: 600; }
    </style>
  </head>
  <body>
    <h1>${escapeHtml(page.title)}</h1>
${body}
  </body>
</html>
`;
}

function escapeHtml(text: string): string {
  return text.replace(
    /[&<>"]/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]!,
  );
}
