// The five Poppins weights ship with the client; their CSS registers the faces.
import '@fontsource/poppins/400.css';
import '@fontsource/poppins/500.css';
import '@fontsource/poppins/600.css';
import '@fontsource/poppins/700.css';
import '@fontsource/poppins/800.css';
import { FontWeights } from './tokens';

const FONT_LOAD_LIMIT_MS = 4000;

// Resolves once every weight has loaded or failed; a failure is logged and the system fonts stay.
export async function loadFonts(fonts: FontFaceSet | undefined = document.fonts): Promise<void> {
  if (!fonts) return;
  const loads = Object.values(FontWeights).map((weight) => fonts.load(`${weight} 16px Poppins`));
  const limit = new Promise<'late'>((resolve) =>
    setTimeout(() => resolve('late'), FONT_LOAD_LIMIT_MS),
  );
  try {
    const outcome = await Promise.race([Promise.all(loads), limit]);
    if (outcome === 'late' || outcome.some((faces) => faces.length === 0))
      throw new Error(String(outcome));
  } catch {
    console.warn('[theme] Poppins failed to load, falling back to system fonts.');
  }
}
