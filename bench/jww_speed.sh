#!/usr/bin/env bash
# Whole-process figures of large and small files: the JWW bench drawing (1,000,000 lines, 100,000
# texts) opened and saved, the native bench drawing of 1,000,000 mixed elements opened and saved,
# and a near-empty DXF file opened by a whole process (beside the same process refusing a missing
# file, its floor). Each runs in fresh processes N times (default 7), with huge pages allowed and
# refused to the process in turn, and the median of every figure is printed with the machine's
# load average and the kernel's huge-page mode. Under load the CPU time (the process's own) moves
# less than the wall time.
# Usage: bench/jww_speed.sh [runs] [folder of the bench binaries]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
bin=${2:-}
if [[ -z "$bin" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target jww_convert_bench native_file_bench dxf_bench >/dev/null
  bin=$PWD/build/release/bin
fi
echo "huge pages: $(cat /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || echo unknown)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
/usr/bin/python3 - "$runs" "$bin" <<'PY'
import ctypes, json, os, statistics, subprocess, sys, tempfile, time

runs, bin = int(sys.argv[1]), sys.argv[2]
libc = ctypes.CDLL(None, use_errno=True)
PR_SET_THP_DISABLE = 41  # kept by the child across exec

def run(args, huge):
    """One fresh process with huge pages allowed or refused: its wall ms, faults and output."""
    start = time.perf_counter()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         preexec_fn=lambda: libc.prctl(PR_SET_THP_DISABLE, 0 if huge else 1, 0, 0, 0))
    out = p.stdout.read()
    _, _, usage = os.wait4(p.pid, 0)
    return 1e3 * (time.perf_counter() - start), usage.ru_minflt, out

figures = {}
def add(name, key, value):
    figures.setdefault(name, {}).setdefault(key, []).append(value)

benches = [("jww_convert_bench", f"BM_Jww{b}/") for b in ("Open", "Save", "OpenStages", "SaveStages")]
with tempfile.TemporaryDirectory() as work:
    empty = os.path.join(work, "near-empty.dxf")
    with open(empty, "w") as f:
        f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n")
    for _ in range(runs):
        for huge in (0, 1):
            mode = " huge" if huge else " small"
            jobs = benches + [("native_file_bench", f"BM_Native{b}/n:1000000/huge:{huge}/idle:0/") for b in ("Open", "Save")]
            for exe, flt in jobs:
                _, _, out = run([f"{bin}/{exe}", f"--benchmark_filter={flt}", "--benchmark_format=json"], huge)
                for b in json.loads(out)["benchmarks"]:
                    name = b["name"].split("/")[0] + mode
                    for key, value in b.items():
                        if key in ("real_time", "cpu_time", "faults", "of_floor", "of floor") or " " in key:
                            add(name, key, value)
            for label, path in (("DxfOpenNearEmpty", empty), ("DxfProcessFloor", os.path.join(work, "missing.dxf"))):
                ms, faults, _ = run([f"{bin}/dxf_bench", "--open", path], huge)
                add(label + mode, "process ms", ms)
                add(label + mode, "process faults", faults)

print(f"load average after:  {' '.join(open('/proc/loadavg').read().split()[:3])}")
for name in sorted(figures):
    values = figures[name]
    parts = []
    for key, v in values.items():
        label = {"real_time": "ms", "cpu_time": "cpu ms"}.get(key, key)
        parts.append(f"{label}={statistics.median(v):.3g}")
    print(f"{name:24} (median of {len(next(iter(values.values())))}) " + "  ".join(parts))
PY
