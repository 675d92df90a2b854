// The page of the emulated outside provider: it stands in for Google's or Steam's sign-in page.
// The member confirms a name and an address there and is sent back to Kestrine.

export interface ProviderPageInput {
  provider: string;
  handoffId: string;
  suggestedName: string;
  suggestedEmail: string;
}

export function providerPage(input: ProviderPageInput): string {
  const provider = escapeHtml(input.provider);
  const handoff = escapeHtml(input.handoffId);
  return `<!doctype html>
<html lang="en">
  <head>
    <meta charset="utf-8" />
    <meta name="viewport" content="width=device-width, initial-scale=1" />
    <title>${provider} sign-in (emulated)</title>
    <style>
      body { font-family: system-ui, sans-serif; max-width: 28rem; margin: 3rem auto; padding: 0 1.25rem; line-height: 1.5; color: #1d1a24; }
      label { display: block; margin-top: 1rem; font-weight: 600; }
      input { width: 100%; box-sizing: border-box; padding: 0.6rem; font-size: 1rem; margin-top: 0.25rem; }
      .actions { display: flex; gap: 1rem; align-items: center; margin-top: 1.5rem; }
      button { padding: 0.7rem 1.4rem; font-size: 1rem; }
    </style>
  </head>
  <body>
    <h1>${provider}</h1>
    <p>Kestrine wants to sign you in with your ${provider} account. This page is the local emulator's stand-in for ${provider}.</p>
    <form method="get" action="/auth/web/provider/approve">
      <input type="hidden" name="handoff" value="${handoff}" />
      <label for="name">Your name at ${provider}</label>
      <input id="name" name="name" value="${escapeHtml(input.suggestedName)}" maxlength="100" required />
      <label for="email">Your email address at ${provider}</label>
      <input id="email" name="email" type="email" value="${escapeHtml(input.suggestedEmail)}" maxlength="320" required />
      <div class="actions">
        <button type="submit">Allow</button>
        <a href="/auth/web/provider/approve?handoff=${encodeURIComponent(input.handoffId)}&amp;deny=1">Cancel</a>
      </div>
    </form>
  </body>
</html>
`;
}

function escapeHtml(text: string): string {
  return text.replace(
    /[&<>"']/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]!,
  );
}
