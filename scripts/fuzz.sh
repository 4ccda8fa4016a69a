#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer, UBSan) into
# build-fuzz/ and runs each of them over its seed corpus fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   each target for SECONDS (default 60); the inputs that
#                                           find new paths are kept in build-fuzz/corpus/<target>/
#   scripts/fuzz.sh --runs N [TARGET...]    each target for N inputs after its seeds, keeping
#                                           nothing (the short run of CI)
#
# A failing input is written to build-fuzz/artifacts/<target>/ and the script exits non-zero
# after running every target. Add a failing input that was fixed to the target's seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

limite=(-max_total_time=60)
mode=tempo
if [ "${1:-}" = "--runs" ]; then
  limite=(-runs="${2:?numero di input mancante}")
  mode=runs
  shift 2
elif [ -n "${1:-}" ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  limite=(-max_total_time="$1")
  shift
fi

scripts/setup-debian.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBORVAK_FUZZ=ON -DBORVAK_BUILD_TESTS=OFF -DBORVAK_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
ASAN_OPTIONS=detect_leaks=0 cmake --build build-fuzz -j 2 --target borvak_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

falliti=()
for t in "${targets[@]}"; do
  exe=build-fuzz/fuzz/fuzz_$t
  [ -x "$exe" ] || { echo "Target di fuzzing sconosciuto: $t" >&2; exit 2; }
  artifacts=build-fuzz/artifacts/$t
  mkdir -p "$artifacts"
  if [ $mode = runs ]; then
    nuovi=$(mktemp -d)
  else
    nuovi=build-fuzz/corpus/$t
    mkdir -p "$nuovi"
  fi
  echo "== fuzz_$t ${limite[*]}"
  # New inputs go to the first folder, so the committed seeds are never rewritten.
  if ! "$exe" "${limite[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$nuovi" "fuzz/corpus/$t" 2>"build-fuzz/fuzz_$t.log"; then
    falliti+=("$t")
    tail -n 60 "build-fuzz/fuzz_$t.log" >&2
  else
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)' \
      "build-fuzz/fuzz_$t.log" || true
  fi
  [ $mode = runs ] && rm -rf "$nuovi"
done

if [ ${#falliti[@]} -gt 0 ]; then
  echo "Fuzzing: errori in ${falliti[*]} (input in build-fuzz/artifacts/)" >&2
  exit 1
fi
