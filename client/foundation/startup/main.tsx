import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { startGates } from '../gates/startup';
import { appRoutes } from '../navigation/appRoutes';
import { loadFonts } from '../theme/fonts';
import '../theme/global.css';
import { App } from './App';

startGates();
const fonts = loadFonts();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App routes={appRoutes()} fonts={fonts} />
  </StrictMode>,
);
