# The service emulator in emulator/: a local stand-in for the Kestrine service (Node, Fastify, SQLite).
register_piece emulator
EMULATOR="$ROOT/emulator"
EMULATOR_DEFAULT_PORT=8787

emulator_install() { npm_ci_if_needed "$EMULATOR"; }

emulator_lint() { (cd "$EMULATOR" && npx tsc --noEmit && npx prettier --check --log-level=warn .); }

emulator_test() {
  local rc=0
  emulator_lint || rc=1
  run_vitest "$EMULATOR" || rc=1
  return $rc
}

emulator_bench() {
  local rc=0
  bash "$EMULATOR/bench/reachable.sh" || rc=1
  node "$EMULATOR/bench/provider.mjs" || rc=1
  return $rc
}

# ./dev emulator [--port P] [--data DIR] [--test-control]: in the foreground until Ctrl-C.
emulator_start() { exec node "$EMULATOR/bin/emulator.mjs" "$@"; }

# ./dev run: starts the emulator in the background with the data kept in .data/emulator, waits
# until it listens, and points the client build at it. It stops when ./dev run ends: by the EXIT
# trap, and by itself should this shell die without running it (--stop-with-pid).
# An emulator already answering on the port (./dev emulator in another terminal) is used instead.
emulator_run_background() {
  local port="${EMULATOR_PORT:-$EMULATOR_DEFAULT_PORT}" data="$ROOT/.data/emulator"
  local log="$ROOT/.data/emulator.log" base
  base="http://127.0.0.1:$port"
  mkdir -p "$data"
  if emulator_answers "$base"; then
    log "using the emulator already running at $base"
  else
    node "$EMULATOR/bin/emulator.mjs" --port "$port" --data "$data" --stop-with-pid $$ >"$log" 2>&1 &
    EMULATOR_PID=$!
    trap emulator_stop_background EXIT
    local tries=0
    until grep -q 'listening on' "$log" 2>/dev/null; do
      if ! kill -0 "$EMULATOR_PID" 2>/dev/null || ((++tries > 300)); then
        log "the emulator did not start (log: ${log#"$ROOT"/})"
        cat "$log" >&2
        return 1
      fi
      sleep 0.1
    done
    log "emulator at $base (data in ${data#"$ROOT"/}, log in ${log#"$ROOT"/})"
  fi
  export API_BASE_URL="$base"
}

emulator_stop_background() {
  [ -n "${EMULATOR_PID:-}" ] || return 0
  kill "$EMULATOR_PID" 2>/dev/null || true
  wait "$EMULATOR_PID" 2>/dev/null || true
  EMULATOR_PID=
}

emulator_answers() {
  node -e 'fetch(process.argv[1] + "/api/mobile/reachable", { signal: AbortSignal.timeout(1000) })
    .then((r) => process.exit(r.ok ? 0 : 1), () => process.exit(1))' "$1"
}
