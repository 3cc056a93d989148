#!/usr/bin/env bash
# Measures ./test.sh as CI meets it: a cold run in a fresh clone on two cores, then a second fresh
# clone in another folder that finds the first one's compiler cache. Rerun after a large change and
# put both figures in the README.
#
#   scripts/measure-test-time.sh [--cores 0,1] [--commit HEAD] [--keep]
#
# The cache is a private one in the work folder, so the figures do not depend on what this machine
# built before. The cold run fills it: its compiler-cache overhead is a few percent at most.
# With --no-cache the cold run goes without any cache (CCACHE_DISABLE=1), and the warm run is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=0,1
commit=HEAD
keep=0
nocache=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --commit) commit=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --no-cache) nocache=1; shift ;;
    *) echo "usage: $0 [--cores LIST] [--commit REV] [--keep] [--no-cache]" >&2; exit 2 ;;
  esac
done
repo=$PWD
rev=$(git rev-parse "$commit")
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-measure.XXXXXX")
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/ccache"
mkdir -p "$CCACHE_DIR"
ccache -M 20G >/dev/null 2>&1 || true

# run <label> <folder>: clones the commit into <folder>, runs its ./test.sh on the chosen cores
# and prints the wall time, CPU time and the load average before and after.
run() {
  local label=$1 dir=$2
  # The shared sample drawings are found beside the clone or through KELVO_SAMPLES_DIR.
  git clone -q --no-local "$repo" "$dir"
  git -C "$dir" checkout -q "$rev"
  local load_before start end
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  start=$(date +%s)
  ( cd "$dir" && KELVO_SAMPLES_DIR="${KELVO_SAMPLES_DIR:-$(cd "$repo/.." && pwd)/shared/samples}" \
      /usr/bin/time -f "%e %U %S" -o "$work/$label.time" taskset -c "$cores" ./test.sh \
      >"$work/$label.log" 2>&1 ) || { echo "$label: ./test.sh failed, see $work/$label.log" >&2; keep=1; trap - EXIT; exit 1; }
  end=$(date +%s)
  read -r wall user sys <"$work/$label.time"
  printf '%s: %d min %02d s wall, %.0f CPU-minutes, cores %s, load before %s, after %s\n' \
    "$label" $(((end - start) / 60)) $(((end - start) % 60)) "$(echo "($user + $sys) / 60" | bc -l)" \
    "$cores" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
}

echo "commit $rev"
if [ "$nocache" = 1 ]; then
  CCACHE_DISABLE=1 run cold "$work/first"
  exit 0
fi
ccache -z >/dev/null
run cold "$work/first"
ccache -z >/dev/null
CCACHE_LOGFILE="$work/warm-ccache.log" run warm "$work/second"
# A warm clone should compile nothing anew: every compilation a hit. The log names the sources
# that missed (ccache's log has one "Source file" and one final "Result" line per compilation).
ccache -s | grep -Ei 'hits|misses|direct|preprocessed' || true
# Lines are keyed by process id, which the system may reuse: each start opens a new entry.
awk '/=== CCACHE .* STARTED/ { id[$2] = ++k }
     /\] Source file: / { src[id[$2]] = $NF }
     /\] Result: (direct_cache_hit|preprocessed_cache_hit|cache_miss)$/ { res[id[$2]] = $NF }
     END { for (c in res) { n++; if (res[c] == "cache_miss") { m++; print "missed: " src[c] } }
           printf "warm clone: %d of %d compilations from the cache\n", n - m, n }' \
  "$work/warm-ccache.log"
