#!/usr/bin/env bash
# Runs a command beside a real, unlocked Secret Service: a private session bus, a temporary HOME
# and gnome-keyring unlocked with a test password (an empty one would wait for a prompt).
set -euo pipefail
if [ -z "${KESTRINE_IN_TEST_BUS:-}" ]; then
  exec env KESTRINE_IN_TEST_BUS=1 dbus-run-session -- "$0" "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" NO_AT_BRIDGE=1
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf 'kestrine-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
