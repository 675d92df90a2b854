#!/usr/bin/env bash
# Throughput and p99 latency of GET /api/mobile/reachable under a loopback load generator (wrk),
# against the budget of issue 5: at least 5,000 requests/s at a p99 under 5 ms on this 2-core
# machine. One wrk thread, so the emulator keeps the other core; a few connections, as a client and
# its tests would use. Prints one result line; exits non-zero only when it could not measure.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DURATION="${BENCH_DURATION:-10s}"
CONNECTIONS="${BENCH_CONNECTIONS:-8}"
MIN_RPS=5000
MAX_P99_US=5000

command -v wrk >/dev/null || { echo "emulator bench: wrk is missing (apt package wrk)" >&2; exit 1; }

log=$(mktemp)
node "$HERE/../bin/emulator.mjs" --port 0 --stop-with-pid $$ >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

port=""
for _ in $(seq 1 150); do
  port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$log")
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "emulator bench: the emulator did not start" >&2; cat "$log" >&2; exit 1; }

# CPU time of the emulator process in clock ticks (user + system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

url="http://127.0.0.1:$port/api/mobile/reachable"
wrk -t1 -c"$CONNECTIONS" -d2s "$url" >/dev/null # warm-up: JIT and connections
load=$(cut -d' ' -f1 /proc/loadavg)
ticks_before=$(cpu_ticks)
result=$(wrk -t1 -c"$CONNECTIONS" -d"$DURATION" -s "$HERE/report.lua" "$url" | grep '^{')
ticks=$(($(cpu_ticks) - ticks_before))

# Throughput and latency depend on what else the machine runs; the emulator's CPU time per request
# does not, so it is reported too, with the load the machine had.
node -e '
  const r = JSON.parse(process.argv[1]);
  const [minRps, maxP99, ticks, hz, load, cores] = process.argv.slice(2).map(Number);
  const ok = r.rps >= minRps && r.p99us < maxP99 && r.errors === 0;
  const n = (x) => Math.round(x).toLocaleString("en-US");
  const cpuUs = (ticks / hz) * 1e6 / r.requests;
  console.log(
    `emulator: GET /api/mobile/reachable ${n(r.rps)} requests/s, p50 ${(r.p50us / 1000).toFixed(2)} ms, ` +
      `p99 ${(r.p99us / 1000).toFixed(2)} ms, ${r.errors} errors ` +
      `(budget >= ${n(minRps)}/s, p99 < ${maxP99 / 1000} ms): ${ok ? "within budget" : "OVER BUDGET"}`,
  );
  console.log(
    `emulator: ${cpuUs.toFixed(0)} µs of CPU per request (${n(1e6 / cpuUs)} requests/s per core); ` +
      `load average ${load} on ${cores} cores` +
      (load > cores ? " - the machine was busy, so latency says more about it than about the emulator" : ""),
  );
' "$result" "$MIN_RPS" "$MAX_P99_US" "$ticks" "$(getconf CLK_TCK)" "$load" "$(nproc)"
