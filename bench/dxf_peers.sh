#!/usr/bin/env bash
# Opens one release-12 file of 100,000 LINE entities, written by ezdxf, with our reader and with
# ezdxf.readfile, each as a whole process, and prints both times, their ratio and peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target dxf_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/lines-100k.dxf"
/usr/bin/python3 - "$file" <<'PY'
import random, sys
import ezdxf
doc = ezdxf.new("R12")
msp = doc.modelspace()
rng = random.Random(1)
for i in range(100000):
    x, y = rng.uniform(0, 29700), rng.uniform(0, 21000)
    msp.add_line((x, y), (x + rng.uniform(-500, 500), y + rng.uniform(-500, 500)),
                 dxfattribs={"layer": f"L{i % 16}"})
doc.header["$EXTMIN"] = (0, 0, 0)
doc.header["$EXTMAX"] = (29700, 21000, 0)
doc.saveas(sys.argv[1])
PY
/usr/bin/python3 - "$file" "$PWD/build/release/bin/dxf_bench" <<'PY'
import os, subprocess, sys, time
path, ours = sys.argv[1], sys.argv[2]

def run(args):
    # Best of three whole-process runs: wall time and the peak resident size of that process.
    best = None
    for _ in range(3):
        start = time.perf_counter()
        p = subprocess.Popen(args, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        elapsed = time.perf_counter() - start
        if status != 0:
            sys.exit(f"{args[0]} failed")
        if best is None or elapsed < best[0]:
            best = (elapsed, usage.ru_maxrss / 1024)
    return best

size = os.path.getsize(path) / (1 << 20)
kelvo = run([ours, "--open", path])
peer = run(["/usr/bin/python3", "-c", "import ezdxf, sys; ezdxf.readfile(sys.argv[1])", path])
print(f"file: 100,000 LINE entities written by ezdxf, {size:.1f} MiB")
print(f"{'reader':<16}{'time (s)':>10}{'peak (MiB)':>12}")
print(f"{'kelvo':<16}{kelvo[0]:>10.3f}{kelvo[1]:>12.1f}")
print(f"{'ezdxf.readfile':<16}{peer[0]:>10.3f}{peer[1]:>12.1f}")
print(f"ezdxf / kelvo: {peer[0] / kelvo[0]:.1f} times")
PY
