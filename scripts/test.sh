#!/usr/bin/env bash
# Installs what is missing, builds, and runs every check; exits non-zero when any fails. This is
# what CI runs (.ci/run). The stages:
#   1. build/ with warnings as errors, every test;
#   2. (with --asan) build-asan/: the same tests built with AddressSanitizer and UBSan, which
#      stop at the first memory error or undefined behaviour;
#   3. each fuzz target of fuzz/ (clang, libFuzzer) over its seed corpus for a fixed number of
#      inputs (scripts/fuzz.sh; run it with a number of seconds for a longer search).
# `scripts/test.sh --rapido` runs the first stage only.
set -euo pipefail
cd "$(dirname "$0")/.."

rapido=0
asan=0
for a in "$@"; do
  case "$a" in
  --rapido) rapido=1 ;;
  --asan) asan=1 ;;
  *) echo "Opzione sconosciuta: $a (--rapido, --asan)" >&2; exit 2 ;;
  esac
done

fase() { echo "== $(date +%H:%M:%S) $*"; }

fase "Compilazione e test (build/)"
scripts/build.sh -DBORVAK_WERROR=ON
# The window tests run without a screen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir build --output-on-failure -j 2
[ $rapido -eq 1 ] && exit 0

if [ $asan -eq 1 ]; then
  fase "Compilazione e test con AddressSanitizer e UBSan (build-asan/)"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBORVAK_SANITIZE=ON \
    -DBORVAK_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  # Tools the build runs (table generators, the picture converter) may keep memory at exit;
  # leaks are looked for in the tests only.
  ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j 2
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j 2
fi

fase "Fuzzing breve (build-fuzz/)"
scripts/fuzz.sh --runs 500

fase "Tutto superato"
