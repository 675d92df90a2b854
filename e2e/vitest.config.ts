import { defineConfig } from 'vitest/config';

// End-to-end suites start real processes (servers, browsers, the host); run files one at a time
// so they do not fight over the two cores and over ports.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**'],
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
