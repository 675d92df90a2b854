# Tests across pieces in e2e/: the client in Debian's Chromium, the real host under Xvfb.
register_piece e2e
E2E="$ROOT/e2e"

e2e_install() { npm_ci_if_needed "$E2E"; }

# Each browser test builds the client against an emulator of its own (e2e/support/).
e2e_test() {
  (cd "$E2E" && npx tsc --noEmit) || return 1
  run_vitest "$E2E" browser
}
