# Shared helpers of ./dev: installing, suite bookkeeping, the verbs that span pieces.
# Each piece (client, emulator, host, e2e) lives in scripts/dev/piece-<name>.sh and registers itself
# with register_piece; it may define <name>_install, <name>_build, <name>_test and <name>_bench.

PIECES=()
register_piece() { PIECES+=("$1"); }
has_fn() { declare -F "$1" >/dev/null; }
log() { printf '\033[1m[dev]\033[0m %s\n' "$*" >&2; }

# System packages: every piece's list is in scripts/dev/apt-packages.txt (one place), one per line.
install_apt_packages() {
  local wanted missing=()
  wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$ROOT/scripts/dev/apt-packages.txt" | awk '{print $1}')
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  log "installing system packages: ${missing[*]}"
  local sudo=""; [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# npm ci only when the lock file changed since the last install, so repeated runs stay fast. Two
# ./dev commands at once (a test run and ./dev run, say) must not rebuild one node_modules together.
npm_ci_if_needed() {
  mkdir -p "$ROOT/.data"
  (
    flock 9
    npm_ci_unlocked "$1"
  ) 9>"$ROOT/.data/npm-install.lock"
}

npm_ci_unlocked() {
  local dir="$1" stamp="$1/node_modules/.dev-lock-stamp" sum
  sum=$(cat "$dir/package-lock.json" "$dir/package.json" | sha256sum | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ]; then return 0; fi
  # Installed by hand (npm install) after the lock file last changed: nothing to do.
  if [ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]; then
    echo "$sum" >"$stamp"
    return 0
  fi
  log "npm ci in ${dir#"$ROOT"/}"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$sum" >"$stamp"
}

install_all() {
  install_apt_packages
  command -v node >/dev/null || { log "Node.js is missing"; exit 1; }
  local piece
  for piece in "${PIECES[@]}"; do has_fn "${piece}_install" && "${piece}_install"; done
  return 0
}

# ./dev build [options]: every option belongs to the piece whose <piece>_build_options lists it,
# and each piece's build is handed only its own.
build_options_of() { has_fn "${1}_build_options" && "${1}_build_options"; }

# Fails, naming the first option no piece takes.
check_build_options() {
  local arg piece
  for arg in "$@"; do
    for piece in "${PIECES[@]}"; do
      [[ -n "$arg" && " $(build_options_of "$piece") " == *" $arg "* ]] && continue 2
    done
    echo "unknown option for build: $arg" >&2
    return 1
  done
}

dev_build() {
  local piece arg own
  for piece in "${PIECES[@]}"; do
    has_fn "${piece}_build" || continue
    own=()
    for arg in "$@"; do [[ " $(build_options_of "$piece") " == *" $arg "* ]] && own+=("$arg"); done
    "${piece}_build" "${own[@]}" || return 1
  done
}

# Runs every piece's tests (or the named ones), keeps going after a failure, and ends with one
# summary line. A piece's test function may add its runner's counts with add_counts.
TOTAL_PASSED=0
TOTAL_FAILED=0
add_counts() { TOTAL_PASSED=$((TOTAL_PASSED + $1)); TOTAL_FAILED=$((TOTAL_FAILED + $2)); }
# The failing tests by name, repeated in the summary: a long run's log is often read from its end.
FAILED_TESTS=()
add_failed_tests() { local name; while IFS= read -r name; do [ -n "$name" ] && FAILED_TESTS+=("$name"); done; }

dev_test() {
  local selected=("$@") piece failed_pieces=()
  ((${#selected[@]})) || selected=("${PIECES[@]}")
  for piece in "${selected[@]}"; do
    has_fn "${piece}_test" || { log "no test suite named $piece"; failed_pieces+=("$piece"); continue; }
    log "suite: $piece"
    local failed_before=$TOTAL_FAILED
    if ! "${piece}_test"; then
      failed_pieces+=("$piece")
      # A suite that failed before its runner could count (a build error) still counts as a failure.
      ((TOTAL_FAILED > failed_before)) || add_counts 0 1
    fi
  done
  echo
  if ((${#failed_pieces[@]})); then
    echo "failed suites: ${failed_pieces[*]}"
  else
    echo "all suites green: ${selected[*]}"
  fi
  local name
  for name in "${FAILED_TESTS[@]}"; do echo "  failed: $name"; done
  echo "tests: $TOTAL_PASSED passed, $TOTAL_FAILED failed"
  ((${#failed_pieces[@]} == 0))
}

dev_bench() {
  local piece
  for piece in "${PIECES[@]}"; do has_fn "${piece}_bench" && "${piece}_bench" "$@"; done
  return 0
}

# Runs Vitest in DIR with ARGS, keeping its own summary in the output and adding its counts.
run_vitest() {
  local dir="$1" report rc=0
  shift
  report=$(mktemp)
  (cd "$dir" && npx vitest run "$@" --reporter=default --reporter=json --outputFile.json="$report") || rc=1
  add_vitest_counts "$report"
  rm -f "$report"
  return $rc
}

# Runs ctest with ARGS, keeping its own summary in the output and adding its counts
# ("100% tests passed, 0 tests failed out of 19").
run_ctest() {
  local out rc=0 summary failed total
  out=$(mktemp)
  ctest "$@" 2>&1 | tee "$out"
  ((PIPESTATUS[0] == 0)) || rc=1
  summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$out" | tail -1)
  # ctest lists them after "The following tests FAILED:" as "  12 - Name (Failed)".
  add_failed_tests < <(sed -n '/The following tests FAILED:/,$p' "$out" | sed -nE 's/^[[:space:]]*[0-9]+ - (.*)$/ctest: \1/p')
  rm -f "$out"
  [ -n "$summary" ] || return 1
  read -r failed _ _ _ _ total <<<"$summary"
  add_counts $((total - failed)) "$failed"
  return $rc
}

# Counts from a Vitest JSON report (--reporter=json --outputFile.json=FILE).
add_vitest_counts() {
  local file="$1" passed failed
  [ -s "$file" ] || return 0
  read -r passed failed < <(node -e '
    const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    console.log(r.numPassedTests, r.numFailedTests);' "$file") || return 0
  add_counts "${passed:-0}" "${failed:-0}"
  add_failed_tests < <(node -e '
    const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    for (const file of r.testResults)
      for (const test of file.assertionResults)
        if (test.status === "failed")
          console.log(`${require("path").relative(process.cwd(), file.name)} > ${test.fullName}`);' "$file")
}

# ./dev run: the desktop window once the host piece exists; --browser serves the client instead.
dev_run() {
  local mode=desktop
  [ "${1:-}" = "--browser" ] && mode=browser
  has_fn emulator_run_background && emulator_run_background
  client_build
  if [ "$mode" = desktop ] && has_fn host_run; then host_run; else client_serve; fi
}

# A loopback port that was free a moment ago.
free_port() {
  node -e "const s = require('net').createServer().listen(0, '127.0.0.1', () => { console.log(s.address().port); s.close(); })"
}
