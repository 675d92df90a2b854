// The addresses of the nearby screens.
export const NEARBY = '/nearby';
export const NEARBY_SETTINGS = '/nearby/settings';
