#!/usr/bin/env bash
# Opens and saves the JWW bench drawing (1,000,000 lines, 100,000 texts) in fresh processes, N times
# each (default 7), and prints the median of every figure with the machine's load average. Under
# load the CPU time (the process's own) moves less than the wall time.
# Usage: bench/jww_speed.sh [runs] [bench binary]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
bin=${2:-}
if [[ -z "$bin" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target jww_convert_bench >/dev/null
  bin=$PWD/build/release/bin/jww_convert_bench
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for i in $(seq "$runs"); do
  for b in Open Save OpenStages SaveStages; do
    "$bin" --benchmark_filter="BM_Jww${b}/" --benchmark_format=json >"$work/$b.$i.json" 2>/dev/null
  done
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/python3 - "$work" <<'PY'
import glob, json, statistics, sys
figures = {}
for path in sorted(glob.glob(sys.argv[1] + "/*.json")):
    for b in json.load(open(path))["benchmarks"]:
        name = b["name"].split("/")[0]
        for key, value in b.items():
            if key in ("real_time", "cpu_time") or " " in key or key.endswith("/s") or key == "of floor":
                figures.setdefault(name, {}).setdefault(key, []).append(value)
for name, values in figures.items():
    parts = []
    for key, v in values.items():
        label = {"real_time": "ms", "cpu_time": "cpu ms"}.get(key, key)
        m = statistics.median(v)
        parts.append(f"{label}={m / 1e6:.2f}M" if key == "elements/s" else f"{label}={m:.3g}")
    print(f"{name:18} (median of {len(next(iter(values.values())))}) " + "  ".join(parts))
PY
