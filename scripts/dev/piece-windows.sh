# The host's Windows pieces (host/src/os/windows): cross-built with mingw-w64, tested under Wine.
register_piece windows
WINDOWS_SRC="$ROOT/host/windows"
WINDOWS_BUILD="$ROOT/build/windows-cross"

# Configures once; afterwards only what changed is rebuilt. The compiler's output is shown only
# when the build fails.
windows_cross_build() {
  local out rc=0
  out=$(mktemp)
  if [ ! -f "$WINDOWS_BUILD/CMakeCache.txt" ]; then
    cmake -S "$WINDOWS_SRC" -B "$WINDOWS_BUILD" \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/host/cmake/mingw-w64-x86_64.cmake" >"$out" 2>&1 || rc=1
  fi
  ((rc == 0)) && { cmake --build "$WINDOWS_BUILD" -j2 >>"$out" 2>&1 || rc=1; }
  ((rc == 0)) || cat "$out" >&2
  rm -f "$out"
  return $rc
}

# A fresh Wine prefix for this run, made before the tests so its start-up is not part of their
# time. Its wineserver stays up between the test processes (they would each wait for a new one
# otherwise) and ends by itself a few seconds after the last of them, even if the run is cut off.
windows_wine_prefix() {
  local prefix="$1" out
  out=$(mktemp)
  # The server and services must not hold the caller's output open after the tests are done.
  WINEPREFIX="$prefix" wineserver -p5 </dev/null >/dev/null 2>&1 &&
    "$WINDOWS_SRC/wine-run.sh" "$prefix" wineboot --init </dev/null >"$out" 2>&1 ||
    { cat "$out" >&2; rm -f "$out"; return 1; }
  rm -f "$out"
}

windows_test() {
  local start built ready finished prefix rc=0
  start=$EPOCHREALTIME
  windows_cross_build || return 1
  built=$EPOCHREALTIME

  prefix=$(mktemp -d "${TMPDIR:-/tmp}/kestrine-wine.XXXXXX")
  if windows_wine_prefix "$prefix"; then
    ready=$EPOCHREALTIME
    KESTRINE_WINEPREFIX="$prefix" run_ctest --test-dir "$WINDOWS_BUILD" --output-on-failure --timeout 120 || rc=1
  else
    ready=$EPOCHREALTIME
    log "could not make a Wine prefix"
    rc=1
  fi
  finished=$EPOCHREALTIME
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  rm -rf "$prefix"

  log "windows: cross-build $(windows_seconds "$start" "$built")s, Wine prefix $(windows_seconds "$built" "$ready")s, tests under Wine $(windows_seconds "$ready" "$finished")s"
  return $rc
}

windows_seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
