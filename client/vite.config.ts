import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';
import { buildSettings } from './foundation/buildSettings.config';
import { routePages } from './tooling/routePages';

// The host's engine is Chromium 102, so the build must not emit anything newer.
export default defineConfig({
  plugins: [react(), routePages(fileURLToPath(new URL('./app', import.meta.url)))],
  define: { __BUILD_SETTINGS__: JSON.stringify(buildSettings(process.env)) },
  build: {
    target: 'chrome102',
    cssTarget: 'chrome102',
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
  },
  test: {
    environment: 'jsdom',
    globals: true,
    setupFiles: ['./test/setup.ts'],
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['node_modules/**', 'dist/**'],
  },
});
