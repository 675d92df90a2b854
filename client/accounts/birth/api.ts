// The account's birth data as the service takes it: only the fields being changed are sent.
import { apiPath, request } from '../../foundation/transport';

export interface BirthChartInput {
  birthTimeLocal: string;
  birthPlace: string;
  latitude?: number;
  longitude?: number;
  timeZoneId?: string;
}

export type AccountChange = { birthDate: string } | { birthChart: BirthChartInput };

export async function patchAccount(token: string, change: AccountChange): Promise<void> {
  await request(apiPath`/api/mobile/account`, { method: 'PATCH', token, body: change });
}
