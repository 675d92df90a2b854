import type { Scope } from '../terms/scope';
import { birthChartRoute, engineRoute } from './routes';

const identity: Scope = { scopeKind: 'Identity', scopeId: 'id 7' };
const membership: Scope = { scopeKind: 'CircleMembership', scopeId: 'm-3' };
const circle = { membershipId: 'm-3', identityId: 'id 7', name: 'Night owls' };
const inCircle =
  'scopeKind=CircleMembership&scopeId=m-3&membershipId=m-3&identityId=id+7&name=Night+owls';

describe('engineRoute', () => {
  it.each([
    ['Astrology', '/resonance/chart/Astrology?scopeKind=Identity&scopeId=id+7'],
    ['HumanDesign', '/resonance/chart/HumanDesign?scopeKind=Identity&scopeId=id+7'],
    ['Skills', '/resonance/skills?scopeKind=Identity&scopeId=id+7'],
    ['Interests', '/resonance/interests?scopeKind=Identity&scopeId=id+7'],
    ['Separation', '/resonance/separation?scopeKind=Identity&scopeId=id+7'],
    ['Contacts', '/resonance/contacts?scopeKind=Identity&scopeId=id+7'],
    ['Music', '/resonance/music?scopeKind=Identity&scopeId=id+7'],
    ['Pulse & co', '/resonance/external?scopeKind=Identity&scopeId=id+7&key=Pulse+%26+co'],
    // Only exact keys name a screen of their own.
    ['skills', '/resonance/external?scopeKind=Identity&scopeId=id+7&key=skills'],
  ])('%s opens %s', (key, address) => {
    expect(engineRoute(key, identity)).toBe(address);
  });

  it('carries the circle context', () => {
    expect(engineRoute('Jyotish', membership, circle)).toBe(`/resonance/chart/Jyotish?${inCircle}`);
    expect(engineRoute('Work', membership, circle)).toBe(
      `/resonance/external?${inCircle}&key=Work`,
    );
    expect(engineRoute('Music', identity, { identityId: 'id 7' })).toBe(
      '/resonance/music?scopeKind=Identity&scopeId=id+7',
    );
  });
});

describe('birthChartRoute', () => {
  it('opens the birth chart with the scope and circle context', () => {
    expect(birthChartRoute(membership, circle)).toBe(`/resonance/birth-chart?${inCircle}`);
    expect(birthChartRoute({ scopeKind: 'Member', scopeId: 'p-1' })).toBe(
      '/resonance/birth-chart?scopeKind=Member&scopeId=p-1',
    );
  });
});
