# The TypeScript/React client in client/.
register_piece client
CLIENT="$ROOT/client"

client_install() { npm_ci_if_needed "$CLIENT"; }

# Build settings (API_BASE_URL, MARKETING_VERSION, CHANGESET, APP_VERSION, APP_NAME) pass through
# the environment; unset ones take their defaults in foundation/buildSettings.config.ts.
# CLIENT_DIST puts the build elsewhere than client/dist (the host embeds it from there too).
client_dist() { echo "${CLIENT_DIST:-$CLIENT/dist}"; }
client_build() {
  (cd "$CLIENT" && npm run --silent build -- --outDir "$(client_dist)" --emptyOutDir --logLevel warn)
}

client_lint() { (cd "$CLIENT" && npx eslint . --max-warnings=0 && npx prettier --check --log-level=warn . && npx tsc --noEmit); }
client_fmt() { (cd "$CLIENT" && npx prettier --write --log-level=warn . && npx eslint . --fix); }

client_test() {
  local rc=0
  client_lint || rc=1
  run_vitest "$CLIENT" || rc=1
  # Reading dates again west of UTC, where a day parsed as UTC midnight shows as the day before;
  # TZ must be set before the process starts.
  TZ=America/New_York run_vitest "$CLIENT" resonance/readings/resolveArg.test.ts || rc=1
  return $rc
}

# Serves client/dist on 127.0.0.1 (the browser mode of ./dev run).
client_serve() {
  local port="${CLIENT_PORT:-5173}"
  log "Kestrine (browser mode) at http://127.0.0.1:$port/"
  echo "http://127.0.0.1:$port/"
  (cd "$CLIENT" && exec npx vite preview --host 127.0.0.1 --port "$port" --strictPort)
}

client_bench() { (cd "$CLIENT" && node tooling/benchSize.mjs); }
