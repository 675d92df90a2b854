import { configure } from '@testing-library/react';
import '@testing-library/jest-dom/vitest';

// The machine running the suites is often busy; give lazy screens time to arrive.
configure({ asyncUtilTimeout: 5000 });
