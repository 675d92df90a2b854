// Plays the other participants' voices of the live call, wherever the member is in the app.
import { useEffect, useReducer } from 'react';
import type { KitCall } from '../kit';
import { useLiveCall } from './LiveCallProvider';

function useCallChanges(call: KitCall | null) {
  const [, changed] = useReducer((n: number) => n + 1, 0);
  useEffect(() => call?.subscribe(changed), [call]);
}

function RemoteAudio({ stream, userId }: { stream: MediaStream; userId: string }) {
  return (
    <audio
      autoPlay
      hidden
      data-user-id={userId}
      ref={(element) => {
        if (element && element.srcObject !== stream) element.srcObject = stream;
      }}
    />
  );
}

export function LiveCallAudio() {
  const call = useLiveCall().live?.call ?? null;
  useCallChanges(call);
  if (!call) return null;
  return (
    <>
      {call.participants.map((participant) =>
        !participant.isLocal && participant.audioStream && participant.remoteAudioEnabled ? (
          <RemoteAudio
            key={participant.userId}
            stream={participant.audioStream}
            userId={participant.userId}
          />
        ) : null,
      )}
    </>
  );
}
