import {
  clearAccountStatus,
  loadAccountStatus,
  saveAccountStatus,
  type AccountStatus,
} from './accountStatus';
import { StorageKeys } from './storageKeys';

afterEach(() => localStorage.clear());

describe('the stored account status', () => {
  it('comes back as it was saved, and is gone once cleared', () => {
    const status = { isUnclaimed: true, email: null } as unknown as AccountStatus;
    saveAccountStatus(status);
    expect(loadAccountStatus()).toEqual(status);
    clearAccountStatus();
    expect(loadAccountStatus()).toBeNull();
  });

  it.each([['[1,2]'], ['"text"'], ['{broken'], ['null']])('counts %s as none', (stored) => {
    localStorage.setItem(StorageKeys.accountStatus, stored);
    expect(loadAccountStatus()).toBeNull();
  });
});
