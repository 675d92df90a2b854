import { readBackendBuild, type BackendBuild } from './backendBuild';
import { assess, createCompatibility } from './compatibility';

function backend(fields: Partial<BackendBuild>): BackendBuild {
  return {
    version: '2.0.0',
    changeset: 900,
    display: '2.0.0 (900)',
    breakingBefore: 0,
    compatibleFrom: 0,
    updateLinks: {},
    ...fields,
  };
}

describe('assess', () => {
  it.each([
    ['an older client below compatibleFrom', 888, { compatibleFrom: 900 }, 'update'],
    [
      'an older client below breakingBefore',
      888,
      { compatibleFrom: 900, breakingBefore: 890 },
      'blocked',
    ],
    [
      'the same stamp, whatever the fields say',
      888,
      { changeset: 888, breakingBefore: 999, compatibleFrom: 999 },
      null,
    ],
    ['an unstamped client', 0, { breakingBefore: 999 }, null],
    ['an unstamped service', 888, { changeset: 0, breakingBefore: 999 }, null],
    ['a client at compatibleFrom', 900, { changeset: 950, compatibleFrom: 900 }, null],
    ['a client newer than the service', 950, { changeset: 900, breakingBefore: 990 }, null],
    ['a newer service that demands nothing', 888, {}, null],
  ] as const)('%s', (_name, client, fields, kind) => {
    expect(assess(client, backend(fields))?.kind ?? null).toBe(kind);
  });

  it('names the stamp a blocked client needs', () => {
    expect(assess(888, backend({ breakingBefore: 890 }))).toMatchObject({ requires: 890 });
  });
});

describe('readBackendBuild', () => {
  it.each([
    ['no object', 'nope'],
    ['a text changeset', { changeset: '900', display: 'x' }],
    ['no display', { changeset: 900 }],
    ['an array', [900]],
  ])('ignores %s', (_name, value) => {
    expect(readBackendBuild(value)).toBeNull();
  });

  it('fills defaults and keeps only non-empty links of known surfaces', () => {
    expect(
      readBackendBuild({
        changeset: 5,
        display: '5',
        updateLinks: { linux: 'https://l', mac: '', beos: 'https://b', windows: 3 },
      }),
    ).toEqual({
      version: '1.0.0',
      changeset: 5,
      display: '5',
      breakingBefore: 0,
      compatibleFrom: 0,
      updateLinks: { linux: 'https://l' },
    });
  });
});

describe('the run-wide verdict', () => {
  it('stays silent after Enter anyway for the same demand and asks again for a higher one', () => {
    const verdicts = createCompatibility(888);
    verdicts.note(backend({ compatibleFrom: 900 }));
    expect(verdicts.current()?.kind).toBe('update');
    verdicts.enterAnyway();
    expect(verdicts.current()).toBeNull();
    verdicts.note(backend({ compatibleFrom: 900 }));
    expect(verdicts.current()).toBeNull();
    verdicts.note(backend({ changeset: 901, compatibleFrom: 901 }));
    expect(verdicts.current()?.kind).toBe('update');
  });

  it('cannot be entered anyway when blocked', () => {
    const verdicts = createCompatibility(888);
    verdicts.note(backend({ breakingBefore: 890 }));
    verdicts.enterAnyway();
    expect(verdicts.current()?.kind).toBe('blocked');
  });

  it('keeps its verdict on an invalid report and tells listeners only of changes', () => {
    const verdicts = createCompatibility(888);
    const listener = vi.fn();
    verdicts.subscribe(listener);
    verdicts.note(backend({ compatibleFrom: 900 }));
    verdicts.note(backend({ compatibleFrom: 900 }));
    verdicts.note({ changeset: 'soon' });
    expect(listener).toHaveBeenCalledTimes(1);
    expect(verdicts.current()?.kind).toBe('update');
  });

  it('never gates an unstamped client', () => {
    const verdicts = createCompatibility(0);
    verdicts.note(backend({ breakingBefore: 999, compatibleFrom: 999 }));
    expect(verdicts.current()).toBeNull();
  });
});
