import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { errorLine } from '../../foundation/transport';
import { AnswerOrder } from '../terms/answerOrder';
import type { Scope } from '../terms/scope';
import { fetchResonanceSettings, saveResonanceSettings } from './api';
import type { ResonanceSettings, SettingsChange } from './records';

export interface ResonanceSettingsValue {
  settings: ResonanceSettings | null; // null until loaded
  loadError: string | null;
  busy: string | null; // the key of the latest save still running
  busyKeys: ReadonlySet<string>; // every key whose save runs
  isBusy(key: string): boolean;
  error: string | null; // the line of the latest failed save
  errorFor: string | null; // and its key
  save(key: string, change: SettingsChange): Promise<boolean>;
  reload(): void;
  errorText(...keys: string[]): string | null;
}

// Everything kept belongs to one view of a scope, numbered anew each time the scope changes, so
// nothing of a former scope (its settings, failures or running saves) shows for the next one.
interface OfView<T> {
  view: number;
  value: T;
}

interface RunningSave {
  ticket: number;
  view: number;
  key: string;
}

// The resonance settings of one scope, loaded each time its screen gains focus and on the next
// turn after the scope or session changes. Saves may overlap: each load and save takes a number
// as it starts, and an answer is shown only when no later one has been shown yet; when an answer
// was passed over, one fresh load follows once nothing runs, because the service may have
// applied the changes in another order than their answers arrived.
export function useResonanceSettings(scope: Scope | null): ResonanceSettingsValue {
  const { token } = useAuth();
  const { t } = useTranslation();
  const scopeKind = scope?.scopeKind;
  const scopeId = scope?.scopeId;
  const tag = scope ? `${scopeKind}\n${scopeId}` : '';

  const [shown, setShown] = useState({ tag, view: 0 });
  let view = shown.view;
  if (shown.tag !== tag) {
    view += 1;
    setShown({ tag, view });
  }

  const [loaded, setLoaded] = useState<OfView<ResonanceSettings> | null>(null);
  const [loadFailure, setLoadFailure] = useState<OfView<unknown> | null>(null);
  const [saveFailure, setSaveFailure] = useState<OfView<{ key: string; error: unknown }> | null>(
    null,
  );
  const [saving, setSaving] = useState<readonly RunningSave[]>([]);
  const [order] = useState(() => new AnswerOrder());
  const live = useRef({
    mounted: false,
    view,
    running: 0, // loads and saves of this view not yet answered
    passedOver: false, // an answer of this view came after a newer one
    loadAbort: null as AbortController | null,
  });

  useEffect(() => {
    const state = live.current;
    state.mounted = true;
    return () => {
      state.mounted = false;
      state.loadAbort?.abort();
    };
  }, []);

  useLayoutEffect(() => {
    const state = live.current;
    state.view = view;
    state.running = 0;
    state.passedOver = false;
    state.loadAbort?.abort();
  }, [view]);

  const isLive = useCallback((opView: number) => {
    const state = live.current;
    return state.mounted && state.view === opView;
  }, []);

  const take = useCallback(
    (ticket: number, opView: number, settings: ResonanceSettings) => {
      if (!isLive(opView)) return;
      if (!order.take(ticket)) {
        live.current.passedOver = true;
        return;
      }
      setLoaded({ view: opView, value: settings });
      setLoadFailure(null);
    },
    [isLive, order],
  );

  const latestLoad = useRef<(() => void) | null>(null);
  const settle = useCallback(
    (opView: number) => {
      if (!isLive(opView)) return;
      const state = live.current;
      state.running -= 1;
      if (state.running === 0 && state.passedOver) {
        state.passedOver = false;
        latestLoad.current?.();
      }
    },
    [isLive],
  );

  const load = useCallback(() => {
    if (!token || !scopeKind || scopeId === undefined) return;
    const state = live.current;
    state.loadAbort?.abort();
    const controller = new AbortController();
    state.loadAbort = controller;
    const ticket = order.start();
    state.running += 1;
    fetchResonanceSettings(token, { scopeKind, scopeId }, controller.signal)
      .then(
        (settings) => take(ticket, view, settings),
        (error: unknown) => {
          if (!isLive(view) || controller.signal.aborted || !order.isCurrent(ticket)) return;
          setLoadFailure({ view, value: error });
        },
      )
      .finally(() => settle(view));
  }, [token, scopeKind, scopeId, view, order, take, settle, isLive]);

  useScreenFocus(load);
  // Focus brings the first load; a later change of scope or session loads on the next turn.
  useEffect(() => {
    const previous = latestLoad.current;
    latestLoad.current = load;
    if (previous === null || previous === load) return;
    const timer = setTimeout(load, 0);
    return () => clearTimeout(timer);
  }, [load]);

  const save = useCallback(
    async (key: string, change: SettingsChange) => {
      if (!token || !scopeKind || scopeId === undefined) return false;
      const ticket = order.start();
      live.current.running += 1;
      setSaving((current) => [...current, { ticket, view, key }]);
      setSaveFailure((failure) => (failure?.value.key === key ? null : failure));
      try {
        take(ticket, view, await saveResonanceSettings(token, { scopeKind, scopeId }, change));
        return true;
      } catch (error) {
        if (isLive(view)) setSaveFailure({ view, value: { key, error } });
        return false;
      } finally {
        setSaving((current) => current.filter((run) => run.ticket !== ticket));
        settle(view);
      }
    },
    [token, scopeKind, scopeId, view, order, take, settle, isLive],
  );

  const describe = useCallback((error: unknown) => errorLine(error, t), [t]);
  const mine = useMemo(() => saving.filter((run) => run.view === view), [saving, view]);
  const busyKeys = useMemo(() => new Set(mine.map((run) => run.key)), [mine]);
  const failed = saveFailure?.view === view ? saveFailure.value : null;
  const error = failed ? describe(failed.error) : null;

  return {
    settings: loaded?.view === view ? loaded.value : null,
    loadError: loadFailure?.view === view ? describe(loadFailure.value) : null,
    busy: mine[mine.length - 1]?.key ?? null,
    busyKeys,
    isBusy: (key) => busyKeys.has(key),
    error,
    errorFor: failed?.key ?? null,
    save,
    reload: load,
    errorText: (...keys) => (failed && keys.includes(failed.key) ? error : null),
  };
}
