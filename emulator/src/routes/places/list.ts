// The places the emulator can locate: real towns with their coordinates, IANA zone and names in
// the languages that spell them differently. A name missing for a language falls back to English.
export interface Place {
  names: Readonly<Record<string, string>> & { en: string };
  latitude: number;
  longitude: number;
  timeZoneId: string;
}

const place = (
  names: Place['names'],
  latitude: number,
  longitude: number,
  timeZoneId: string,
): Place => ({ names, latitude, longitude, timeZoneId });

export const PLACES: readonly Place[] = [
  place(
    {
      en: 'Lisbon',
      pt: 'Lisboa',
      es: 'Lisboa',
      de: 'Lissabon',
      fr: 'Lisbonne',
      it: 'Lisbona',
      ja: 'リスボン',
      ru: 'Лиссабон',
    },
    38.7223,
    -9.1393,
    'Europe/Lisbon',
  ),
  place({ en: 'Porto', pt: 'Porto', es: 'Oporto', fr: 'Porto' }, 41.1579, -8.6291, 'Europe/Lisbon'),
  place(
    {
      en: 'Tokyo',
      ja: '東京',
      zh: '东京',
      'zh-Hant': '東京',
      ko: '도쿄',
      de: 'Tokio',
      es: 'Tokio',
      ru: 'Токио',
    },
    35.6762,
    139.6503,
    'Asia/Tokyo',
  ),
  place({ en: 'Osaka', ja: '大阪', zh: '大阪', ko: '오사카' }, 34.6937, 135.5023, 'Asia/Tokyo'),
  place(
    {
      en: 'Munich',
      de: 'München',
      it: 'Monaco di Baviera',
      fr: 'Munich',
      es: 'Múnich',
      pl: 'Monachium',
    },
    48.1351,
    11.582,
    'Europe/Berlin',
  ),
  place(
    { en: 'Cologne', de: 'Köln', fr: 'Cologne', it: 'Colonia', es: 'Colonia', pl: 'Kolonia' },
    50.9375,
    6.9603,
    'Europe/Berlin',
  ),
  place(
    { en: 'Vienna', de: 'Wien', fr: 'Vienne', it: 'Vienna', es: 'Viena', pl: 'Wiedeń' },
    48.2082,
    16.3738,
    'Europe/Vienna',
  ),
  place(
    { en: 'Warsaw', pl: 'Warszawa', de: 'Warschau', fr: 'Varsovie', es: 'Varsovia' },
    52.2297,
    21.0122,
    'Europe/Warsaw',
  ),
  place(
    { en: 'Athens', el: 'Αθήνα', de: 'Athen', fr: 'Athènes', es: 'Atenas' },
    37.9838,
    23.7275,
    'Europe/Athens',
  ),
  place(
    { en: 'Moscow', ru: 'Москва', de: 'Moskau', fr: 'Moscou', es: 'Moscú' },
    55.7558,
    37.6173,
    'Europe/Moscow',
  ),
  place(
    { en: 'Istanbul', tr: 'İstanbul', de: 'Istanbul', el: 'Κωνσταντινούπολη' },
    41.0082,
    28.9784,
    'Europe/Istanbul',
  ),
  place(
    { en: 'Cairo', ar: 'القاهرة', fr: 'Le Caire', de: 'Kairo', es: 'El Cairo' },
    30.0444,
    31.2357,
    'Africa/Cairo',
  ),
  place({ en: 'Lagos', ha: 'Legas' }, 6.5244, 3.3792, 'Africa/Lagos'),
  place({ en: 'Nairobi', sw: 'Nairobi' }, -1.2921, 36.8219, 'Africa/Nairobi'),
  place({ en: 'Karachi', ur: 'کراچی' }, 24.8607, 67.0011, 'Asia/Karachi'),
  place({ en: 'Mumbai', hi: 'मुंबई', bn: 'মুম্বই' }, 19.076, 72.8777, 'Asia/Kolkata'),
  place({ en: 'Dhaka', bn: 'ঢাকা', hi: 'ढाका' }, 23.8103, 90.4125, 'Asia/Dhaka'),
  place({ en: 'Bangkok', th: 'กรุงเทพมหานคร' }, 13.7563, 100.5018, 'Asia/Bangkok'),
  place(
    { en: 'Ho Chi Minh City', vi: 'Thành phố Hồ Chí Minh' },
    10.8231,
    106.6297,
    'Asia/Ho_Chi_Minh',
  ),
  place({ en: 'Jakarta', id: 'Jakarta' }, -6.2088, 106.8456, 'Asia/Jakarta'),
  place(
    {
      en: 'Beijing',
      zh: '北京',
      'zh-Hant': '北京',
      ja: '北京',
      de: 'Peking',
      fr: 'Pékin',
      es: 'Pekín',
    },
    39.9042,
    116.4074,
    'Asia/Shanghai',
  ),
  place(
    { en: 'Taipei', zh: '台北', 'zh-Hant': '臺北', ja: '台北' },
    25.033,
    121.5654,
    'Asia/Taipei',
  ),
  place({ en: 'Seoul', ko: '서울', ja: 'ソウル', zh: '首尔' }, 37.5665, 126.978, 'Asia/Seoul'),
  place({ en: 'Sydney', zh: '悉尼' }, -33.8688, 151.2093, 'Australia/Sydney'),
  place(
    { en: 'New York', es: 'Nueva York', pt: 'Nova Iorque', 'pt-BR': 'Nova York', it: 'New York' },
    40.7128,
    -74.006,
    'America/New_York',
  ),
  place({ en: 'San Francisco', zh: '旧金山' }, 37.7749, -122.4194, 'America/Los_Angeles'),
  place({ en: 'San Diego' }, 32.7157, -117.1611, 'America/Los_Angeles'),
  place({ en: 'San Antonio' }, 29.4241, -98.4936, 'America/Chicago'),
  place({ en: 'San José', es: 'San José' }, 9.9281, -84.0907, 'America/Costa_Rica'),
  place({ en: 'San Juan' }, 18.4655, -66.1057, 'America/Puerto_Rico'),
  place({ en: 'Santiago', es: 'Santiago de Chile' }, -33.4489, -70.6693, 'America/Santiago'),
  place({ en: 'Santo Domingo' }, 18.4861, -69.9312, 'America/Santo_Domingo'),
  place(
    { en: 'São Paulo', pt: 'São Paulo', es: 'São Paulo' },
    -23.5505,
    -46.6333,
    'America/Sao_Paulo',
  ),
  place(
    { en: 'Mexico City', es: 'Ciudad de México', fr: 'Mexico', de: 'Mexiko-Stadt' },
    19.4326,
    -99.1332,
    'America/Mexico_City',
  ),
  place({ en: 'Reykjavik', de: 'Reykjavík' }, 64.1466, -21.9426, 'Atlantic/Reykjavik'),
];
