#!/bin/sh
# Runs a Windows program under Wine for the tests: headless, quiet, and in a scratch prefix so
# that test credentials and registry keys never land in anyone's real Wine prefix.
#   wine-run.sh DEFAULT_PREFIX PROGRAM [ARGS...]
# KESTRINE_WINEPREFIX (set by ./dev test windows for one run) wins over DEFAULT_PREFIX; an
# inherited WINEPREFIX is ignored on purpose.
default_prefix=$1
shift
WINEPREFIX=${KESTRINE_WINEPREFIX:-$default_prefix}
WINEDEBUG=-all
# No Mono or Gecko installer prompts in a fresh prefix.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY WAYLAND_DISPLAY
exec wine "$@"
