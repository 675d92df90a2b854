import { beforeEach, describe, expect, it } from 'vitest';
import { useTermsEmulator, type Member } from './terms/fixture.ts';

const { member, call, term } = useTermsEmulator();

let wren: Member;

beforeEach(() => {
  wren = member('Wren');
});

const search = (q: string, locale = 'en', kind = 'Interest') =>
  call('GET', `/api/mobile/terms/search?${new URLSearchParams({ kind, q, locale })}`, wren);

describe('search', () => {
  it('puts exact matches first, ignoring case, and counts members and children', async () => {
    const zorbing = await term(wren, 'Zorbing');
    const hill = await term(wren, 'Hill zorbing', 'Interest', zorbing);
    await term(wren, 'Zorbing', 'Skill');
    await call('PUT', '/api/mobile/resonance/terms', wren, {
      scopeKind: 'Member',
      scopeId: wren.id,
      kind: 'Interest',
      locale: 'en',
      entries: [{ termId: hill, mode: 'Add' }],
    });

    const found = await search('zORBING');
    expect(found.body).toEqual([
      { id: zorbing, name: 'Zorbing', englishName: 'Zorbing', memberCount: 0, childCount: 1 },
      {
        id: hill,
        name: 'Hill zorbing',
        englishName: 'Hill zorbing',
        memberCount: 1,
        childCount: 0,
      },
    ]);
    expect((await search('  ')).body).toEqual([]);
  });

  it.each([
    ['a German name from German', 'Klettern', 'de', 'i-climbing', 'Klettern'],
    ['an English name from French, named in French', 'climbing', 'fr', 'i-climbing', 'Escalade'],
    ['a Brazilian name from pt-BR', 'vôlei', 'pt-BR', 'i-volleyball', 'Vôlei'],
    ['a shared Portuguese name from pt-PT', 'cerâmica', 'pt-PT', 'i-pottery', 'Cerâmica'],
  ])('finds %s', async (_name, q, locale, id, name) => {
    const found = (await search(q, locale)).body as { id: string; name: string }[];
    expect(found.find((summary) => summary.id === id)?.name).toBe(name);
  });

  it.each([
    ['a German name from French', 'Klettern', 'fr'],
    ['a Brazilian name from pt-PT', 'vôlei', 'pt-PT'],
  ])('does not search %s', async (_name, q, locale) => {
    expect((await search(q, locale)).body).toEqual([]);
  });

  it('names a term without a name in the language by its primary name', async () => {
    const [capoeira] = (await search('capoeira', 'it')).body;
    expect(capoeira).toMatchObject({ id: 'i-capoeira', name: 'Capoeira', englishName: 'Capoeira' });
    const [ikebana] = (await search('ikebana', 'it')).body;
    expect(ikebana).toMatchObject({ name: '生け花', englishName: 'Ikebana' });
  });
});

describe('making and linking terms', () => {
  it('makes a term below another, reuses one of the same name, and lists roots', async () => {
    const root = await term(wren, 'Kite flying');
    const made = await call('POST', '/api/mobile/terms', wren, {
      kind: 'Interest',
      name: 'Drachensteigen',
      locale: 'de',
      parentId: root,
    });
    expect(made.body).toMatchObject({
      kind: 'Interest',
      names: [{ locale: 'de', name: 'Drachensteigen', isPrimary: true }],
      parents: [{ id: root, name: 'Kite flying', childCount: 1 }],
      children: [],
      description: null,
      memberCount: 0,
      lastReviewedUtc: null,
    });
    expect(await term(wren, 'KITE FLYING')).toBe(root);
    const roots = await call('GET', '/api/mobile/terms/roots?kind=Interest&locale=en', wren);
    const rootIds = roots.body.map((summary: { id: string }) => summary.id);
    expect(rootIds).toContain(root);
    expect(rootIds).not.toContain(made.body.id);
    const children = await call('GET', `/api/mobile/terms/${root}/children?locale=de`, wren);
    expect(children.body).toEqual([
      expect.objectContaining({ id: made.body.id, name: 'Drachensteigen' }),
    ]);
  });

  describe('refuses a link that closes a loop', () => {
    let top: string;
    let middle: string;
    let bottom: string;
    beforeEach(async () => {
      top = await term(wren, 'Top');
      middle = await term(wren, 'Middle', 'Interest', top);
      bottom = await term(wren, 'Bottom', 'Interest', middle);
    });

    it.each([
      ['itself as its parent', () => [top, 'parents', top]],
      ['itself as its child', () => [top, 'children', top]],
      ['its child as its parent', () => [top, 'parents', middle]],
      ['its grandchild as its parent', () => [top, 'parents', bottom]],
      ['its parent as its child', () => [middle, 'children', top]],
      ['its grandparent as its child', () => [bottom, 'children', top]],
    ])('%s', async (_name, link) => {
      const [id, side, other] = link();
      const answer = await call('POST', `/api/mobile/terms/${id}/${side}`, wren, { termId: other });
      expect(answer).toMatchObject({ status: 409, body: { code: 'term_cycle' } });
      const topNow = await call('GET', `/api/mobile/terms/${top}`, wren);
      expect(topNow.body.parents).toEqual([]);
    });

    it('but takes a second parent', async () => {
      const other = await term(wren, 'Elsewhere');
      const answer = await call('POST', `/api/mobile/terms/${bottom}/parents`, wren, {
        termId: other,
      });
      expect(answer.body.parents.map((p: { name: string }) => p.name)).toEqual([
        'Elsewhere',
        'Middle',
      ]);
    });
  });

  it.each([
    ['an interest to a skill', 'term_kind_mismatch', 409, 's-first-aid'],
    ['an unknown term', 'term_not_found', 404, 'no-such-term'],
  ])('refuses to link %s', async (_name, code, status, other) => {
    const answer = await call('POST', '/api/mobile/terms/i-music/children', wren, {
      termId: other,
    });
    expect(answer).toMatchObject({ status, body: { code } });
  });
});

describe('names and descriptions', () => {
  it('adds, renames and deletes names, keeping the last one', async () => {
    const id = await term(wren, 'Slacklining');
    const named = await call('POST', `/api/mobile/terms/${id}/names`, wren, {
      locale: 'de',
      name: ' Slacklinen ',
    });
    const german = named.body.names.find((n: { locale: string }) => n.locale === 'de');
    expect(german).toMatchObject({ name: 'Slacklinen', isPrimary: false });
    const english = named.body.names.find((n: { locale: string }) => n.locale === 'en');

    const renamed = await call(
      'PUT',
      `/api/mobile/terms/${id}/names/${german.id}?locale=de`,
      wren,
      {
        name: 'Slackline laufen',
      },
    );
    expect(renamed.body.names).toContainEqual({ ...german, name: 'Slackline laufen' });

    // The primary name goes; the remaining one takes over.
    const deleted = await call('DELETE', `/api/mobile/terms/${id}/names/${english.id}`, wren);
    expect(deleted.body.names).toEqual([{ ...german, name: 'Slackline laufen', isPrimary: true }]);
    const last = await call('DELETE', `/api/mobile/terms/${id}/names/${german.id}`, wren);
    expect(last).toMatchObject({ status: 409, body: { code: 'term_needs_a_name' } });
    expect((await call('GET', `/api/mobile/terms/${id}`, wren)).body.names).toHaveLength(1);
  });

  it('keeps a description per language and falls back to English', async () => {
    const id = await term(wren, 'Geocaching');
    const url = `/api/mobile/terms/${id}/description`;
    await call('PUT', url, wren, { locale: 'en', text: ' Treasure hunts by GPS. ' });
    await call('PUT', url, wren, { locale: 'de', text: 'Schatzsuche per GPS.' });
    const read = async (locale: string) =>
      (await call('GET', `/api/mobile/terms/${id}?locale=${locale}`, wren)).body.description;
    expect(await read('de-AT')).toEqual({ text: 'Schatzsuche per GPS.' });
    expect(await read('fr')).toEqual({ text: 'Treasure hunts by GPS.' });
  });

  it.each([
    [
      'a name of 81 characters',
      '/names',
      { locale: 'en', name: 'x'.repeat(81) },
      'invalid_request',
    ],
    ['a blank name', '/names', { locale: 'en', name: '   ' }, 'term_name_empty'],
    ['a malformed locale', '/names', { locale: 'not a tag', name: 'Ok' }, 'invalid_request'],
    [
      'a description of 2001 characters',
      '/description',
      { locale: 'en', text: 'x'.repeat(2001) },
      'invalid_request',
    ],
    ['a blank description', '/description', { locale: 'en', text: ' ' }, 'term_description_empty'],
    [
      'details of 2001 characters',
      '/report',
      { reason: 'Other', locale: 'en', details: 'x'.repeat(2001) },
      'invalid_request',
    ],
    ['an unknown report reason', '/report', { reason: 'Boring', locale: 'en' }, 'invalid_request'],
  ])('refuses %s', async (_name, path, payload, code) => {
    const method = path === '/description' ? 'PUT' : 'POST';
    const answer = await call(method, `/api/mobile/terms/i-music${path}`, wren, payload);
    expect(answer).toMatchObject({ status: 400, body: { code } });
  });

  it.each([
    ['an unknown kind', '/api/mobile/terms/roots?kind=Hobby'],
    ['a search without a kind', '/api/mobile/terms/search?q=music'],
  ])('refuses %s', async (_name, url) => {
    expect((await call('GET', url, wren)).status).toBe(400);
  });

  it('answers 404 for an unknown term and 401 without a token', async () => {
    expect((await call('GET', '/api/mobile/terms/nope', wren)).body.code).toBe('term_not_found');
    expect((await call('GET', '/api/mobile/terms/i-music', null)).status).toBe(401);
  });
});

describe('optimize and reports', () => {
  const optimize = () => call('POST', '/api/mobile/terms/optimize', wren, { kind: 'Skill' });

  it('answers the queued result once, then finds nothing to review', async () => {
    await call('POST', '/__test/terms/optimize', null, {
      called: true,
      reviewed: 4,
      linksAdded: 2,
    });
    expect((await optimize()).body).toEqual({
      failed: false,
      called: true,
      reviewed: 4,
      parentsCreated: 0,
      linksAdded: 2,
      namesAdded: 0,
    });
    expect((await call('GET', '/api/mobile/terms/s-first-aid', wren)).body.lastReviewedUtc).toEqual(
      expect.any(String),
    );
    expect((await call('GET', '/api/mobile/terms/i-music', wren)).body.lastReviewedUtc).toBeNull();
    expect((await optimize()).body).toMatchObject({ called: false, failed: false, reviewed: 0 });
  });

  it('stores a report as one of the reporter identities', async () => {
    const [identity] = (await call('GET', '/api/mobile/identities', wren)).body;
    const answer = await call('POST', '/api/mobile/terms/i-music/report', wren, {
      reason: 'SpamOrScam',
      details: ' Full of adverts ',
      reporterIdentityId: identity.id,
      locale: 'de',
    });
    expect(answer.status).toBe(204);
    expect((await call('GET', '/__test/terms/reports', null)).body).toEqual([
      {
        id: expect.any(String),
        termId: 'i-music',
        playerId: wren.id,
        reason: 'SpamOrScam',
        details: 'Full of adverts',
        reporterIdentityId: identity.id,
        locale: 'de',
        createdUtc: expect.any(String),
      },
    ]);

    const robin = member('Robin');
    const asSomebodyElse = await call('POST', '/api/mobile/terms/i-music/report', robin, {
      reason: 'Other',
      reporterIdentityId: identity.id,
      locale: 'en',
    });
    expect(asSomebodyElse).toMatchObject({ status: 403, body: { code: 'identity_not_yours' } });
  });
});
