#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ (executables in build/bin,
# beside the runtime folders data/, report/, img/, progetti/, config/). Arguments are passed to
# CMake's configuration step (e.g. -DBORVAK_WERROR=ON) and stay in build/'s cache.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
launcher=()
# A compiler cache, when the machine has one, makes rebuilds of unchanged sources free.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build build -j 2
