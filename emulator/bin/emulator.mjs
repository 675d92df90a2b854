#!/usr/bin/env node
// Starts the emulator from its TypeScript sources (no build step), from any working folder.
import { register } from 'tsx/esm/api';

register();
await import('../src/main.ts');
