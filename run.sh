#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts Kelvo with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kelvo
# Huge pages for malloc (a whole-drawing command spends most of its time on page faults without
# them), kept after the user's own tunables and never overriding a hugetlb choice of theirs.
case ":${GLIBC_TUNABLES:-}:" in
  *:glibc.malloc.hugetlb=*) ;;
  *) export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" ;;
esac
exec ./build/release/bin/kelvo "$@"
