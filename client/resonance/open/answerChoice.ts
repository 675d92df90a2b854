// Which of my identities a "Yes" speaks for: any number of them, or all of them at once.
import type { AnswerChoice } from './api';

export interface AnswerAs {
  identityIds: readonly string[];
  all: boolean;
}

export const NOBODY_CHOSEN: AnswerAs = { identityIds: [], all: false };

// Identities toggle one by one; choosing one leaves "all".
export function toggleIdentity(choice: AnswerAs, id: string): AnswerAs {
  const identityIds = choice.identityIds.includes(id)
    ? choice.identityIds.filter((each) => each !== id)
    : [...choice.identityIds, id];
  return { identityIds, all: false };
}

// "All" replaces any single choice; pressed again it clears.
export const toggleAll = (choice: AnswerAs): AnswerAs => ({ identityIds: [], all: !choice.all });

export function answerWith(yes: boolean, choice: AnswerAs): AnswerChoice {
  if (!yes) return { yes };
  return choice.all
    ? { yes, identityIds: [], allIdentities: true }
    : { yes, identityIds: choice.identityIds, allIdentities: false };
}
