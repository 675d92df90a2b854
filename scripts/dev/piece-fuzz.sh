# libFuzzer targets for the host core (host/fuzz), built with clang and the sanitizers apart from
# the host. ./dev fuzz [SECONDS] runs each target for a while; the test suite runs each briefly.
register_piece fuzz
FUZZ_SRC="$ROOT/host/fuzz"
FUZZ_BUILD="$ROOT/build/fuzz"
FUZZ_TARGETS=(asset_resolver launch_link dispatch_script command_dispatcher updater_manifest)

# Not named fuzz_build, so ./dev build leaves the fuzzers out. The compiler's output is shown only
# when the build fails.
fuzz_compile() {
  local out rc=0
  out=$(mktemp)
  if [ ! -f "$FUZZ_BUILD/CMakeCache.txt" ]; then
    cmake -S "$FUZZ_SRC" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >"$out" 2>&1 || rc=1
  fi
  ((rc == 0)) && { cmake --build "$FUZZ_BUILD" -j2 >>"$out" 2>&1 || rc=1; }
  ((rc == 0)) || cat "$out" >&2
  rm -f "$out"
  return $rc
}

# Runs one target over a scratch corpus (where libFuzzer writes what it finds) and the seeds kept
# in the repository, with the given libFuzzer options. Prints one line with the number of inputs
# run, and the report of a crash, whose input is kept under build/fuzz/crashes/.
fuzz_run_target() {
  local target="$1" scratch="$2" log executed rc=0
  shift 2
  log="$FUZZ_BUILD/logs/$target.log"
  mkdir -p "$FUZZ_BUILD/logs" "$FUZZ_BUILD/crashes" "$scratch"
  "$FUZZ_BUILD/fuzz_$target" -print_final_stats=1 -timeout=10 -artifact_prefix="$FUZZ_BUILD/crashes/$target-" \
    "$@" "$scratch" "$FUZZ_SRC/corpus/$target" >"$log" 2>&1 || rc=1
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if ((rc == 0)); then
    printf '%-20s %10s inputs, no crash\n' "$target" "${executed:-?}"
  else
    printf '%-20s CRASH after %s inputs (log: %s)\n' "$target" "${executed:-?}" "${log#"$ROOT"/}"
    awk '/property does not hold|==[0-9]+== ?ERROR|runtime error:|ALARM:/ { shown = 1 } shown' "$log" | grep -vE '^(0x|stat::)' >&2
  fi
  return $rc
}

# ./dev fuzz [SECONDS]: each target in turn for SECONDS (60 by default), growing the scratch
# corpus under build/fuzz/corpus from run to run.
fuzz_run() {
  local seconds="${1:-60}" target crashed=()
  [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { log "fuzz: SECONDS must be a whole number above 0"; return 2; }
  fuzz_compile || return 1
  log "fuzz: ${#FUZZ_TARGETS[@]} targets, ${seconds} s each"
  for target in "${FUZZ_TARGETS[@]}"; do
    fuzz_run_target "$target" "$FUZZ_BUILD/corpus/$target" -max_total_time="$seconds" || crashed+=("$target")
  done
  if ((${#crashed[@]})); then
    log "fuzz: crashes in ${crashed[*]}; see host/fuzz/README.md for keeping an input in the corpus"
    return 1
  fi
  log "fuzz: no crash"
}

# The test suite: a few thousand inputs of each target from its seeds, the same ones every time.
fuzz_test() {
  local target scratch rc=0
  fuzz_compile || return 1
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrine-fuzz.XXXXXX")
  for target in "${FUZZ_TARGETS[@]}"; do
    if fuzz_run_target "$target" "$scratch/$target" -runs=3000 -seed=1; then
      add_counts 1 0
    else
      add_counts 0 1
      rc=1
    fi
  done
  rm -rf "$scratch"
  return $rc
}
