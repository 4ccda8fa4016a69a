#!/usr/bin/env bash
# The main job: installs what is missing, builds everything into build/ and starts the desktop
# program borvak. Options are handed to borvak: "--esempio" opens the example project, a file
# name opens that project. Without a screen (no DISPLAY or WAYLAND_DISPLAY) it says so and runs
# the example without windows instead (scripts/run-example.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nessuno schermo disponibile (DISPLAY e WAYLAND_DISPLAY non sono impostati):"
  echo "eseguo l'esempio senza finestre con borvak-cli (scripts/run-example.sh)."
  echo
  exec bash scripts/run-example.sh
fi
scripts/build.sh
exec build/bin/borvak "$@"
