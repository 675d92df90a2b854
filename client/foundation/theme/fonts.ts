// The five Poppins weights ship with the client. The @fontsource style sheets register the family
// "Poppins" for plain elements; the faces below register each weight under its own name from
// `Fonts` ("Poppins-SemiBold"), the names `fontFamilyFor` hands out.
import '@fontsource/poppins/400.css';
import '@fontsource/poppins/500.css';
import '@fontsource/poppins/600.css';
import '@fontsource/poppins/700.css';
import '@fontsource/poppins/800.css';
import { FontAssets, type FontFaceName } from './tokens';

const FONT_LOAD_LIMIT_MS = 4000;

// The scripts Poppins draws, as its font files split them.
const SUBSET_RANGES = {
  latin:
    'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD',
  'latin-ext':
    'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF',
  devanagari:
    'U+0900-097F,U+1CD0-1CF9,U+200C-200D,U+20A8,U+20B9,U+20F0,U+25CC,U+A830-A839,U+A8E0-A8FF,U+11B00-11B09',
} as const;

const FILES = import.meta.glob<string>(
  '/node_modules/@fontsource/poppins/files/poppins-{latin,latin-ext,devanagari}-{400,500,600,700,800}-normal.woff2',
  { query: '?url', import: 'default', eager: true },
);

const FACES = Object.entries(FontAssets) as [FontFaceName, number][];

function namedFaces(): FontFace[] {
  return FACES.flatMap(([name, weight]) =>
    (Object.keys(SUBSET_RANGES) as (keyof typeof SUBSET_RANGES)[]).map((subset) => {
      const file = `/node_modules/@fontsource/poppins/files/poppins-${subset}-${weight}-normal.woff2`;
      return new FontFace(name, `url(${FILES[file]}) format('woff2')`, {
        weight: String(weight),
        unicodeRange: SUBSET_RANGES[subset],
        display: 'swap',
      });
    }),
  );
}

// Resolves once every weight has loaded or failed; a failure is logged and the system fonts stay.
export async function loadFonts(fonts: FontFaceSet | undefined = document.fonts): Promise<void> {
  if (!fonts) return;
  try {
    if (typeof FontFace !== 'undefined') for (const face of namedFaces()) fonts.add(face);
    const loads = FACES.map(([name, weight]) => fonts.load(`${weight} 16px "${name}"`));
    const limit = new Promise<'late'>((resolve) =>
      setTimeout(() => resolve('late'), FONT_LOAD_LIMIT_MS),
    );
    const outcome = await Promise.race([Promise.all(loads), limit]);
    if (outcome === 'late' || outcome.some((faces) => faces.length === 0))
      throw new Error(String(outcome));
  } catch {
    console.warn('[theme] Poppins failed to load, falling back to system fonts.');
  }
}
