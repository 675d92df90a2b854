// The query of a provider sign-in's return address, read as a form does: "+" is a blank and
// values are URL-decoded; the fragment and other parameters are ignored.

export interface CallbackParams {
  handoff: string | null;
  code: string | null;
  error: string | null;
}

export function parseCallback(url: string): CallbackParams {
  const withoutFragment = url.split('#')[0]!;
  const queryStart = withoutFragment.indexOf('?');
  const query = new URLSearchParams(queryStart < 0 ? '' : withoutFragment.slice(queryStart + 1));
  return { handoff: query.get('handoff'), code: query.get('code'), error: query.get('error') };
}
