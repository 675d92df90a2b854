import { accessGroupOf } from './accessGroups';

describe('accessGroupOf', () => {
  it.each([
    ['(tabs)/(connect)/index', 'signedIn'],
    ['(tabs)/circles', 'signedIn'],
    ['connection/[id]/history', 'signedIn'],
    ['connection/[id]/identity', 'open'],
    ['resonance/open/[id]', 'signedIn'],
    ['account/delete', 'signedIn'],
    ['account/roles', 'open'],
    ['talk/conversation', 'signedIn'],
    ['circle/create', 'signedIn'],
    ['circle/[id]/index', 'open'],
    ['onboarding/log-in', 'signedOut'],
    ['welcome', 'welcome'],
    ['dev/sign-in', 'open'],
    ['join/[token]', 'open'],
    ['resonate', 'open'],
    ['+not-found', 'open'],
  ])('%s belongs to %s', (file, group) => expect(accessGroupOf(file)).toBe(group));
});
