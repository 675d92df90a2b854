// Whether the member has supplied what an engine needs, from what the scope and the account hold.
import type { EmulatorContext } from '../../core/area.ts';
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

// The birth fields of the account status, as the account page fills them.
interface BirthData {
  birthDate: string | null;
  birthChart: { birthTimeLocal?: string; birthPlace?: string } | null;
}

export function factsOf(ctx: EmulatorContext, chain: readonly Scope[]): MemberFacts {
  const status = accountStatus(ctx, scopeMember(chain));
  const { birthDate, birthChart } = status as BirthData;
  return {
    skillCount: scopeTermCount(ctx, chain, 'Skill'),
    interestCount: scopeTermCount(ctx, chain, 'Interest'),
    emailConfirmed: status.emailConfirmed,
    phoneConfirmed: status.phoneNumberConfirmed,
    hasBirthChart: Boolean(birthDate && birthChart?.birthTimeLocal && birthChart.birthPlace),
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
