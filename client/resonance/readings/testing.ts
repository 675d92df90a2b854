// A small translation table and the texts built on it, for the rendering tests.
import { makeTranslate, type TranslationTable } from '../../foundation/i18n/translate';
import type { ReadingTexts } from './texts';

const TABLE: TranslationTable = {
  app: {
    chart: {
      planet: { sun: 'Sun', northNode: 'North Node' },
      sign: { leo: 'Leo' },
      signTrait: { aries: 'direct, quick and first to act' },
      house: { '10': '10th' },
    },
    reading: {
      astrology: {
        natalSun: {
          jargon: 'Sun in {{sign}}, {{house}} house.',
          plain: 'Your Sun is in {{sign}}.',
        },
        ingress: { jargon: '{{planet}} enters {{sign}}.' },
        moonPhase: { plain: 'The moon is {{phase}}.' },
        summary: { sun: 'Sun in {{value}}' },
      },
      fourPillars: { dayPillar: { plain: 'Day of {{stem}}.' } },
    },
  },
};

export const englishTexts: ReadingTexts = { t: makeTranslate(TABLE), locale: 'en' };
