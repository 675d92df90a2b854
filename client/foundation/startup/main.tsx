import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { announceDevice, startGates } from '../gates/startup';
import { appRoutes } from '../navigation/appRoutes';
import { getOrCreateDeviceId } from '../session/deviceId';
import { loadFonts } from '../theme/fonts';
import '../theme/global.css';
import { App } from './App';

startGates();
void announceDevice(async () => getOrCreateDeviceId());
const fonts = loadFonts();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App routes={appRoutes()} fonts={fonts} />
  </StrictMode>,
);
