#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --test
cmake --preset asan >/dev/null
cmake --build --preset asan
# The fuzz preset (clang and libFuzzer, for fuzzing by hand) must keep building: one small target
# is built with it here, so that code clang refuses shows now and not at the next fuzzing.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target settings_export_fuzz
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# A private CUPS daemon with a cups-pdf queue for the test that prints through a real queue; it
# says why on stderr, and that test skips, when it cannot start.
queue_dir="$PWD/build/asan/print-queue"
if queue_env=$(./scripts/print-queue.sh start "$queue_dir"); then
  eval "$queue_env"
  trap './scripts/print-queue.sh stop "$queue_dir"' EXIT
fi
# A private X server with a window manager for the tests that drive the main window with the
# server's own pointer and keys; they say why and skip when it cannot start.
x_dir="$PWD/build/asan/x-session"
if x_env=$(./scripts/x-session.sh start "$x_dir"); then
  eval "$x_env"
  trap './scripts/print-queue.sh stop "$queue_dir"; ./scripts/x-session.sh stop "$x_dir"' EXIT
fi
# Besides the GoogleTest shards, ctest replays every fuzz target's seed corpus
# (tests/data/<target>_corpus/) and the shared sample drawings of its format through the same
# sanitizer build (entries fuzz_replay/<target>); a target with nothing to replay fails.
ctest --preset asan --output-on-failure -j "$(nproc)"
