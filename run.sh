#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts Kelvo with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kelvo
exec ./build/release/bin/kelvo "$@"
