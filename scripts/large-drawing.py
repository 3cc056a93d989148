#!/usr/bin/env python3
"""Writes a large mixed DXF drawing for trying the program on big files by hand.

Usage: scripts/large-drawing.py OUT.dxf [elements]   (default 1,000,000)

Six in ten elements are lines, two circles and arcs, one texts and one points, spread over an
A2 sheet at 1/1000; one in twenty is written twice, so the tidy commands have work.
The same count always gives the same file.
"""
import math
import random
import sys


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rnd = random.Random(130)
    width, height = 594_000.0, 420_000.0  # an A2 sheet at 1/1000, in mm
    parts = []
    put = parts.append
    # A 2007 release header (the texts are UTF-8) whose extent is the sheet at its scale, so the
    # drawing opens on A2 at 1/1000.
    put("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n9\n$LTSCALE\n40\n1000\n"
        f"9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n{width}\n20\n{height}\n0\nENDSEC\n")
    put("0\nSECTION\n2\nENTITIES\n")
    written = 0
    while written < count:
        x, y = rnd.uniform(0, width), rnd.uniform(0, height)
        layer = rnd.randrange(16)
        colour = rnd.randrange(1, 8)
        kind = rnd.random()
        if kind < 0.6:
            size = rnd.expovariate(1 / 3000.0)
            a = rnd.uniform(0, 6.283)
            x2, y2 = x + size * math.cos(a), y + size * math.sin(a)
            text = f"0\nLINE\n8\n{layer}\n62\n{colour}\n10\n{x:.3f}\n20\n{y:.3f}\n11\n{x2:.3f}\n21\n{y2:.3f}\n"
        elif kind < 0.7:
            r = rnd.expovariate(1 / 1000.0) + 100
            text = f"0\nCIRCLE\n8\n{layer}\n62\n{colour}\n10\n{x:.3f}\n20\n{y:.3f}\n40\n{r:.3f}\n"
        elif kind < 0.8:
            r = rnd.expovariate(1 / 1000.0) + 100
            s = rnd.uniform(0, 360)
            e = s + rnd.uniform(10, 300)
            text = (f"0\nARC\n8\n{layer}\n62\n{colour}\n10\n{x:.3f}\n20\n{y:.3f}\n40\n{r:.3f}\n"
                    f"50\n{s:.3f}\n51\n{e % 360:.3f}\n")
        elif kind < 0.9:
            h = rnd.choice((2500, 3500, 5000))
            label = rnd.choice(("居間", "寝室", "W1", "D2", "台所", "3640", "外壁"))
            text = f"0\nTEXT\n8\n{layer}\n62\n{colour}\n10\n{x:.3f}\n20\n{y:.3f}\n40\n{h}\n1\n{label}\n"
        else:
            text = f"0\nPOINT\n8\n{layer}\n62\n{colour}\n10\n{x:.3f}\n20\n{y:.3f}\n"
        put(text)
        written += 1
        if written < count and rnd.random() < 0.05:
            put(text)
            written += 1
    put("0\nENDSEC\n0\nEOF\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
