import { ENGLISH } from '../../foundation/i18n/tables';
import { makeTranslate } from '../../foundation/i18n/translate';
import {
  chosen,
  choiceOptions,
  engineChange,
  facetsHead,
  inheritFacetsChoice,
  shownState,
  toggledFacets,
} from './choices';
import { RESONANCE_NOTIFY_LEVELS } from './records';
import { engine } from './testing';

const t = makeTranslate(ENGLISH);
const INHERIT_LABEL = 'app.resonance.inherit';

describe('threshold and notify choices', () => {
  it.each([
    ['own value', 'High', INHERIT_LABEL, 'High'],
    ['inheriting', null, INHERIT_LABEL, 'Inherit'],
    ['the account', null, null, 'Low'],
  ] as const)('select the %s', (_, own, inherit, selected) => {
    expect(chosen(own, 'Low', inherit)).toBe(selected);
  });

  it('offer "Inherit" only where there is a broader scope', () => {
    expect(choiceOptions(RESONANCE_NOTIFY_LEVELS, INHERIT_LABEL)).toEqual([
      'Inherit',
      'Never',
      'Quietly',
      'Immediately',
    ]);
    expect(choiceOptions(RESONANCE_NOTIFY_LEVELS, null)).toEqual([
      'Never',
      'Quietly',
      'Immediately',
    ]);
  });
});

describe('engine changes', () => {
  it('show an inheriting engine as on or off where nothing is inherited', () => {
    const inheriting = engine({ key: 'Work', state: 'inherit', on: true });
    expect(shownState(inheriting, null)).toBe('on');
    expect(shownState(inheriting, INHERIT_LABEL)).toBe('inherit');
  });

  it.each([
    ['an inheriting engine that runs', 'inherit', true, 'on'],
    ['an inheriting engine that does not', 'inherit', false, 'off'],
    ['an engine switched off', 'off', false, 'off'],
  ] as const)('fix the state of %s when its notify level changes', (_, state, on, sent) => {
    expect(engineChange(engine({ key: 'Work', state, on }), { notifyLevel: 'Never' })).toEqual({
      engines: [{ key: 'Work', state: sent, notifyLevel: 'Never' }],
    });
  });
});

describe('facets', () => {
  const facets = ['Friendship', 'Work', 'Chemistry'];
  it.each([
    ['the first facet when none was chosen', null, 'Friendship'],
    ['"Nothing"', [], 'Nothing'],
    ['"Everything"', ['Chemistry', 'Work', 'Friendship'], 'Everything'],
    ['the facets on, in order', ['Work', 'Chemistry'], 'Work · Chemistry'],
  ])('head with %s', (_, facetsOn, head) => {
    expect(facetsHead(engine({ key: 'Work', facets, facetsOn }), t)).toBe(head);
  });

  it.each([
    ['ticks a facet into the engine order', ['Chemistry'], 'Friendship', 'Friendship,Chemistry'],
    ['unticks one', ['Friendship', 'Work'], 'Work', 'Friendship'],
    ['unticks the only one', ['Work'], 'Work', ''],
    ['unticks the first facet on by default', null, 'Friendship', ''],
  ])('a toggle %s', (_, facetsOn, facet, saved) => {
    expect(toggledFacets(engine({ key: 'Work', facets, facetsOn }), facet)).toBe(saved);
  });

  it('end inheriting with the facets now on, or go back to inheriting', () => {
    expect(inheritFacetsChoice(engine({ key: 'Work', facets, facetsOwn: null }))).toBe(
      'Friendship',
    );
    expect(inheritFacetsChoice(engine({ key: 'Work', facets, facetsOwn: ['Work'] }))).toBe(
      'Inherit',
    );
  });
});
