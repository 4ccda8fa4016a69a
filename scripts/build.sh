#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ (executables in build/bin,
# beside the runtime folders data/, report/, img/, progetti/, config/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2
