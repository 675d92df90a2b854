// The symbolic values the readings name, by chart category. The client holds a name for each.
const list = (text: string) => text.split(' ');
const numbered = (count: number) => Array.from({ length: count }, (_, i) => String(i + 1));

export const PLANETS = list(
  'sun moon mercury venus mars jupiter saturn uranus neptune pluto northNode southNode chiron',
);
// The bodies whose transits are read: each has a Soft, a Hard and a Conjunct kind.
export const TRANSITING = PLANETS.slice(0, 10);
export const SIGNS = list(
  'aries taurus gemini cancer leo virgo libra scorpio sagittarius capricorn aquarius pisces',
);
export const HOUSES = numbered(12);
export const ASPECTS = list('conjunction sextile square trine opposition quincunx');
export const SOFT_ASPECTS = ['sextile', 'trine'];
export const HARD_ASPECTS = ['square', 'opposition', 'quincunx'];
export const MOON_PHASES = list(
  'newMoon waxingCrescent firstQuarter waxingGibbous fullMoon waningGibbous lastQuarter waningCrescent',
);
export const ELEMENTS = list('fire earth air water');
export const MODALITIES = list('cardinal fixed mutable');

export const STEMS = list('jia yi bing ding wu ji geng xin ren gui');
export const BRANCHES = list('zi chou yin mao chen si wu wei shen you xu hai');
export const ANIMALS = list('rat ox tiger rabbit dragon snake horse goat monkey rooster dog pig');
export const WUXING = list('wood fire earth metal water');
export const TEN_GODS = list(
  'friend robWealth eatingGod hurtingOfficer directWealth indirectWealth directOfficer sevenKillings directResource indirectResource',
);
export const SOLAR_TERMS = list(
  'liChun yuShui jingZhe chunFen qingMing guYu liXia xiaoMan mangZhong xiaZhi xiaoShu daShu liQiu chuShu baiLu qiuFen hanLu shuangJiang liDong xiaoXue daXue dongZhi xiaoHan daHan',
);
export const RELATIONS = list('combination clash harm punishment');
export const STRENGTHS = list('strong balanced weak');

export const GRAHAS = list('surya chandra mangala budha guru shukra shani rahu ketu');
export const RASHIS = list(
  'mesha vrishabha mithuna karka simha kanya tula vrishchika dhanu makara kumbha meena',
);
export const NAKSHATRAS = list(
  'ashwini bharani krittika rohini mrigashira ardra punarvasu pushya ashlesha magha purvaPhalguni uttaraPhalguni hasta chitra swati vishakha anuradha jyeshtha mula purvaAshadha uttaraAshadha shravana dhanishta shatabhisha purvaBhadrapada uttaraBhadrapada revati',
);
export const TARAS = list('janma sampat vipat kshema pratyari sadhaka vadha mitra atiMitra');
export const TITHIS = numbered(30);
export const YOGAS = list('gajakesari budhaditya chandraMangala hamsa malavya');

export const GATES = numbered(64);
export const CHANNELS = list(
  '1-8 2-14 3-60 4-63 5-15 6-59 7-31 9-52 10-20 10-34 10-57 11-56 12-22 13-33 16-48 17-62 18-58 19-49 20-34 20-57 21-45 23-43 24-61 25-51 26-44 27-50 28-38 29-46 30-41 32-54 34-57 35-36 37-40 39-55 42-53 47-64',
);
export const CENTERS = list('head ajna throat g heart sacral spleen solarPlexus root');
export const HD_TYPES = list('manifestor generator manifestingGenerator projector reflector');
export const AUTHORITIES = list('emotional sacral splenic ego selfProjected mental lunar');
export const PROFILES = list('1-3 1-4 2-4 2-5 3-5 3-6 4-6 4-1 5-1 5-2 6-2 6-3');
export const DEFINITIONS = list('single split tripleSplit quadrupleSplit none');
export const CROSSES = list('rightAngle juxtaposition leftAngle');
