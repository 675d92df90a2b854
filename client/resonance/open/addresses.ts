// The addresses of the open-resonance screens, built from ids the service sent.
import { screenAddress } from '../../foundation/navigation/screenAddress';

export const OPEN_RESONANCES = '/resonance/open';

export const resonanceAddress = (id: string) => screenAddress('/resonance/open/[id]', { id });

export const revealAddress = (id: string) => screenAddress('/resonance/reveal/[id]', { id });
