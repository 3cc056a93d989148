#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --preset asan --output-on-failure -j "$(nproc)"

# The fuzz targets need clang's libFuzzer: when clang is present each replays its corpus once.
if command -v clang++ >/dev/null 2>&1; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target jww_archive_fuzz
  jww_corpus=(tests/data/jww_fuzz_corpus/*)
  for samples in ../shared/samples/jww ../../shared/samples/jww; do
    if [ -d "$samples" ]; then jww_corpus+=("$samples"/*.jww); fi
  done
  ./build/fuzz/bin/jww_archive_fuzz "${jww_corpus[@]}"
fi
