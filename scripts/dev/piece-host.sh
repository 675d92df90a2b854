# The native desktop host in host/ (C++20, CMake, Qt WebEngine). The executable ends at
# build/kestrine: a normal build, or with --testing the build that honours KESTRINE_DEVTOOLS_PORT.
register_piece host
HOST="$ROOT/host"

host_build_dir() { if [ "${1:-}" = "--testing" ]; then echo "$ROOT/build/host-testing"; else echo "$ROOT/build/host-release"; fi; }

host_build_options() { echo --testing; }

host_build() {
  local dir testing=OFF
  dir=$(host_build_dir "${1:-}")
  [ "${1:-}" = "--testing" ] && testing=ON
  local dist
  dist=$(client_dist)
  [ -f "$dist/index.html" ] || client_build || return 1
  cmake -S "$HOST" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRINE_TESTING=$testing \
    -DBUILD_TESTING=$testing -DKESTRINE_CLIENT_DIST="$dist" >/dev/null || return 1
  cmake --build "$dir" -j2 || return 1
  install -m 755 "$dir/kestrine" "$ROOT/build/kestrine"
  log "host: build/kestrine ($([ $testing = ON ] && echo "test build" || echo "normal build"))"
}

# Builds through ./dev build itself, as a developer would, so a broken verb fails the suite: first
# the normal build, checked to keep the engine closed to DevTools, then the test build the rest of
# the suite drives. The client is built into a folder of the run's own, against an emulator
# address of this run's own that the end-to-end tests start when they need it.
host_test() {
  local port rc=0
  export CLIENT_DIST="$ROOT/build/client-host-e2e"
  "$ROOT/dev" build || return 1
  KESTRINE_NORMAL_HOST_BIN="$ROOT/build/kestrine" run_vitest "$ROOT/e2e" host/devtools.test.ts || rc=1
  port=$(free_port) || return 1
  API_BASE_URL="http://127.0.0.1:$port" "$ROOT/dev" build --testing || return 1
  run_ctest --test-dir "$(host_build_dir --testing)" --output-on-failure -j2 --timeout 180 || rc=1
  KESTRINE_HOST_BIN="$ROOT/build/kestrine" KESTRINE_HOST_API_PORT="$port" run_vitest "$ROOT/e2e" host || rc=1
  unset CLIENT_DIST
  return $rc
}

host_bench() {
  host_build || return 1
  cmake --build "$(host_build_dir)" -j2 --target kestrine_bare_webengine >/dev/null || return 1
  xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- \
    node "$HOST/bench/bench.mjs" "$ROOT/build/kestrine" "$(host_build_dir)/kestrine_bare_webengine" "$ROOT/client/dist"
}

host_run() {
  host_build || return 1
  local run=("$ROOT/build/kestrine")
  # Chromium's sandbox cannot start as root; the engine then runs without it.
  [ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    log "no DISPLAY or WAYLAND_DISPLAY: running Kestrine under xvfb-run, on a virtual screen"
    run=(xvfb-run -a -s "-screen 0 1400x1000x24" "${run[@]}")
  fi
  "${run[@]}"
}
