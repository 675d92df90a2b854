import { Navigate } from 'react-router';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { EngineEntry } from '../settings/EngineEntry';
import { EngineFacetRow } from '../settings/FacetRow';
import { BirthDataSetup } from './BirthDataLink';
import { useReadingTexts } from './readingTables';
import { ReadingSkeleton } from './ReadingSkeleton';
import { ReadingView } from './ReadingView';
import { chartHelpTopic } from './records';
import { summaryLines } from './summaryLines';
import { useEngineReading } from './useEngineReading';

// "/resonance/chart/[engine]": a birth-chart engine's settings and its reading of the day. Any
// other engine has no chart, so the address leads back to the resonance tab.
export function ChartScreen({ engineKey }: { engineKey: string }) {
  const helpTopic = chartHelpTopic(engineKey);
  if (!helpTopic) return <Navigate to="/resonance" replace />;
  return (
    <ScreenRefresh>
      <Chart engineKey={engineKey} helpTopic={helpTopic} />
    </ScreenRefresh>
  );
}

function Chart({ engineKey, helpTopic }: { engineKey: string; helpTopic: string }) {
  const texts = useReadingTexts();
  const value = useEngineReading(engineKey);
  const { reading } = value;
  const caption =
    texts && reading?.state === 'ready'
      ? summaryLines(engineKey, reading.summary, texts).join('\n')
      : undefined;
  return (
    <EngineEntry
      engineKey={engineKey}
      helpTopic={helpTopic}
      caption={caption}
      setup={() => <BirthDataSetup />}
    >
      {(context) => (
        <>
          <EngineFacetRow {...context} />
          {texts ? (
            <ReadingView
              engineKey={engineKey}
              reading={reading}
              loading={value.loading}
              error={value.error}
              notFound={value.notFound}
              onRetry={value.reload}
              texts={texts}
            />
          ) : (
            <ReadingSkeleton />
          )}
        </>
      )}
    </EngineEntry>
  );
}
