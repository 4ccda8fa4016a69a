#!/usr/bin/env bash
# scripts/screenshots.sh DIR: builds, starts borvak on a virtual screen (Xvfb) with the example
# project, opens every window in a fixed order and saves one PNG per window into DIR, named
# after the window (main.png, avvio.png, messaggio.png, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
  echo "uso: scripts/screenshots.sh CARTELLA" >&2
  exit 2
fi
mkdir -p "$1"
dir=$(cd "$1" && pwd)
scripts/build.sh
# The settings and temporary files of this run stay in a folder of its own.
casa=$(mktemp -d)
trap 'rm -rf "$casa"' EXIT
HOME="$casa" XDG_RUNTIME_DIR="$casa" LANG=it_IT.UTF-8 \
  xvfb-run -a -s "-screen 0 1366x900x24" build/bin/borvak --esempio --schermate "$dir"
