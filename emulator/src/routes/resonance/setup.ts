// Whether the member has supplied what an engine needs, from what the scope and the account hold.
import type { EmulatorContext } from '../../core/area.ts';
import { loadBirthData } from '../account/birthStore.ts';
import { accountStatus } from '../membership/status.ts';
import { scopeMember, scopeTermCount, type Scope } from '../terms.ts';
import type { Engine, Input } from './catalogue.ts';

export interface MemberFacts {
  skillCount: number;
  interestCount: number;
  emailConfirmed: boolean;
  phoneConfirmed: boolean;
  hasBirthChart: boolean;
}

export function factsOf(ctx: EmulatorContext, chain: readonly Scope[]): MemberFacts {
  const member = scopeMember(chain);
  const status = accountStatus(ctx, member);
  const { date, chart } = loadBirthData(ctx, member);
  return {
    skillCount: scopeTermCount(ctx, chain, 'Skill'),
    interestCount: scopeTermCount(ctx, chain, 'Interest'),
    emailConfirmed: status.emailConfirmed,
    phoneConfirmed: status.phoneNumberConfirmed,
    // A chart needs all three; a place still being located counts, its readings wait for it.
    hasBirthChart: Boolean(date.birthDate && chart.birthTimeLocal && chart.birthPlace),
  };
}

const SUPPLIED: Record<Input, (facts: MemberFacts, engineKey: string) => boolean> = {
  // A list engine reads the list it is named after; any other reads the skills.
  terms: (facts, key) => (key === 'Interests' ? facts.interestCount : facts.skillCount) > 0,
  skills: (facts) => facts.skillCount > 0,
  interests: (facts) => facts.interestCount > 0,
  birthChart: (facts) => facts.hasBirthChart,
  phone: (facts) => facts.phoneConfirmed,
  contacts: (facts) => facts.phoneConfirmed,
  email: (facts) => facts.emailConfirmed,
  // No music source can be connected yet.
  music: () => false,
};

export function isSetUp(engine: Engine, facts: MemberFacts): boolean {
  return engine.inputs.every((input) => SUPPLIED[input](facts, engine.key));
}
