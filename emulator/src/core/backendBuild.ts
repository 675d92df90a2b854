// What the emulator says about its own build (the backend build record the compatibility gate reads), in the answer
// to the start-up ping and, later, to every app-session opening. Its stamp equals the client's
// default one, so a default build of the client sees no compatibility gate.
export const BACKEND_BUILD = {
  version: '1.0.0',
  changeset: 888,
  display: '1.0.0 (888)',
  breakingBefore: 0,
  compatibleFrom: 0,
  updateLinks: {},
} as const;
