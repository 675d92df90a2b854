// Settings records for tests: the service's defaults with the fields a case cares about.
import { toEngineSettings, toResonanceSettings, type EngineSettings } from './records';

export function engine(fields: Partial<EngineSettings> & { key: string }): EngineSettings {
  return toEngineSettings({ isSetUp: true, inputs: ['terms'], ...fields });
}

export function settingsWith(fields: Record<string, unknown> = {}) {
  return toResonanceSettings({ threshold: 'Medium', notifyLevel: 'Quietly', ...fields });
}
