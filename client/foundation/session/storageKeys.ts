// Every key the client keeps on the device. Secure keys go to the OS credential store when the
// desktop host offers one (see keyStore.ts); signing out removes the session keys.

export const StorageKeys = {
  claimToken: 'ks.auth.claimToken',
  playerId: 'ks.player.id',
  deviceId: 'ks.device.id',
  deviceKey: 'ks.barcodes.deviceKey',
  token: 'ks.auth.token',
  tokenIssuedAt: 'ks.auth.issuedAt',
  nickname: 'ks.player.nickname',
  imageUrl: 'ks.player.imageUrl',
  locale: 'ks.locale',
  deviceLocale: 'ks.locale.device',
  valence: 'ks.organism.valence',
  bondSynced: 'ks.organism.bondSynced',
  accountStatus: 'ks.account.status',
  signInMemory: 'ks.auth.signInMemory',
  accountStanding: 'ks.account.standing',
  talkCache: 'ks.talk.cache',
  memberSettings: 'ks.settings.member',
} as const;

export type StorageKey = (typeof StorageKeys)[keyof typeof StorageKeys];

export const SECURE_KEYS: ReadonlySet<StorageKey> = new Set([
  StorageKeys.claimToken,
  StorageKeys.deviceKey,
  StorageKeys.token,
]);

export const SESSION_KEYS: readonly StorageKey[] = [
  StorageKeys.claimToken,
  StorageKeys.playerId,
  StorageKeys.deviceId,
  StorageKeys.deviceKey,
  StorageKeys.token,
  StorageKeys.tokenIssuedAt,
  StorageKeys.nickname,
  StorageKeys.imageUrl,
  StorageKeys.memberSettings,
];
