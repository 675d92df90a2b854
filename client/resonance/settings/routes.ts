// Addresses of the engine screens, carrying the scope and the circle context they were opened for.
import { screenAddress } from '../../foundation/navigation/screenAddress';
import { circleParams, scopeParams, type CircleContext, type Scope } from '../terms/scope';
import { BIRTH_CHART_ENGINES } from './records';

const ENGINE_SCREENS = new Map([
  ['Skills', '/resonance/skills'],
  ['Interests', '/resonance/interests'],
  ['Separation', '/resonance/separation'],
  ['Contacts', '/resonance/contacts'],
  ['Music', '/resonance/music'],
]);

const isBirthChartKey = (key: string) => (BIRTH_CHART_ENGINES as readonly string[]).includes(key);

function screenParams(scope: Scope, circle: CircleContext | null | undefined) {
  return { ...scopeParams(scope), ...circleParams(circle ?? {}) };
}

export function engineRoute(key: string, scope: Scope, circle?: CircleContext | null): string {
  const params = screenParams(scope, circle);
  if (isBirthChartKey(key))
    return screenAddress('/resonance/chart/[engine]', { ...params, engine: key });
  const screen = ENGINE_SCREENS.get(key);
  if (screen) return screenAddress(screen, params);
  return screenAddress('/resonance/external', { ...params, key });
}

export function birthChartRoute(scope: Scope, circle?: CircleContext | null): string {
  return screenAddress('/resonance/birth-chart', screenParams(scope, circle));
}
