import { ENGLISH } from '../../foundation/i18n/tables';
import { makeTranslate } from '../../foundation/i18n/translate';
import type { ScopeKind } from '../terms/scope';
import {
  engineName,
  facetName,
  inheritKey,
  missingInputText,
  notifyLabel,
  thresholdLabel,
} from './labels';
import { RESONANCE_NOTIFY_LEVELS, RESONANCE_THRESHOLDS } from './records';

const t = makeTranslate(ENGLISH);

describe('inheritKey', () => {
  it.each<[ScopeKind, string | null]>([
    ['Member', null],
    ['Identity', 'Same as account'],
    ['CircleMembership', 'Same as this identity'],
    ['Nearby', 'Same as this identity'],
  ])('%s inherits %j', (kind, label) => {
    const key = inheritKey(kind);
    expect(key && t(key)).toBe(label);
  });
});

describe('missingInputText', () => {
  it.each<[string[], string, string]>([
    [['terms'], 'Interests', 'add interests'],
    [['terms'], 'Skills', 'add skills'],
    [['terms'], 'Mentoring', 'add skills'],
    [['skills', 'interests'], 'Interests', 'add skills'],
    // Inputs without a text are passed over.
    [['wearable', 'birthChart'], 'Astrology', 'add your birth time and place'],
    [['phone'], 'Contacts', 'verify your number first'],
    [['contacts'], 'Contacts', 'verify your number first'],
    [['email', 'phone'], 'Work', 'verify your email first'],
    [['music'], 'Music', 'connect a source'],
    [['wearable'], 'Pulse', 'set up first'],
    [[], 'Pulse', 'set up first'],
  ])('%j of %s: %s', (inputs, engineKey, text) => {
    expect(missingInputText(inputs, engineKey, t)).toBe(text);
  });
});

describe('labels', () => {
  it('name the known engines and facets, and show any other by its key', () => {
    expect(
      ['Separation', 'FourPillars', 'Jyotish', 'Pulse'].map((key) => engineName(key, t)),
    ).toEqual(['Degrees of separation', 'Chinese Astrology', 'Indian Astrology', 'Pulse']);
    expect(['Chemistry', 'constructor'].map((key) => facetName(key, t))).toEqual([
      'Chemistry',
      'constructor',
    ]);
  });

  it('read the thresholds and notify levels in their order', () => {
    expect(RESONANCE_THRESHOLDS.map((value) => thresholdLabel(value, t))).toEqual([
      'Faint',
      'Solid',
      'Strong',
      'Perfect',
      'Off',
    ]);
    expect(RESONANCE_NOTIFY_LEVELS.map((level) => notifyLabel(level, t))).toEqual([
      'Off',
      'In-app',
      'System',
    ]);
  });
});
