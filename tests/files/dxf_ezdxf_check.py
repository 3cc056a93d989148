# Independent DXF checks with ezdxf, for the DXF tests.
#   dump FILE   audits FILE and prints its layers and entities as JSON
#   write FILE  writes a release-12 file with lines, circles, arcs, texts, points and polylines
import json
import sys

import ezdxf


def dump(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    entities = []
    for e in doc.modelspace():
        d = {"type": e.dxftype(), "layer": e.dxf.layer}
        if e.dxf.hasattr("color"):
            d["color"] = e.dxf.color
        if e.dxf.hasattr("linetype"):
            d["linetype"] = e.dxf.linetype
        t = e.dxftype()
        if t == "LINE":
            d["points"] = [list(e.dxf.start)[:2], list(e.dxf.end)[:2]]
        elif t in ("CIRCLE", "ARC"):
            d["points"] = [list(e.dxf.center)[:2]]
            d["radius"] = e.dxf.radius
            if t == "ARC":
                d["angles"] = [e.dxf.start_angle, e.dxf.end_angle]
        elif t == "POINT":
            d["points"] = [list(e.dxf.location)[:2]]
        elif t == "TEXT":
            d["points"] = [list(e.dxf.insert)[:2]]
            d["text"] = e.dxf.text
            d["height"] = e.dxf.height
            d["rotation"] = e.dxf.rotation
            d["style"] = e.dxf.style
        entities.append(d)
    out = {
        "errors": [f"{x.code}: {x.message}" for x in auditor.errors],
        "fixes": [f"{x.code}: {x.message}" for x in auditor.fixes],
        "layers": [layer.dxf.name for layer in doc.layers],
        "entities": entities,
    }
    json.dump(out, sys.stdout, ensure_ascii=True)


def write(path):
    doc = ezdxf.new("R12")
    doc.layers.add("WALL", color=1)
    doc.layers.add("DOOR", color=3, linetype="DASHED")
    doc.layers.add("NOTE", color=7)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "WALL"})
    msp.add_line((10, 10), (20, 10), dxfattribs={"layer": "DOOR", "color": 5})
    msp.add_circle((50, 50), 10, dxfattribs={"layer": "DOOR"})
    msp.add_arc((60, 40), 5, 30, 120, dxfattribs={"layer": "WALL"})
    msp.add_text("ROOM 101", dxfattribs={"layer": "NOTE", "height": 2.5, "insert": (5, 6), "rotation": 30})
    msp.add_point((7, 8), dxfattribs={"layer": "NOTE"})
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "WALL"})
    msp.add_polyline2d([(20, 0), (30, 0), (30, 10)], close=True, dxfattribs={"layer": "DOOR"})
    doc.header["$EXTMIN"] = (0, 0, 0)
    doc.header["$EXTMAX"] = (100, 50, 0)
    doc.saveas(path)


if __name__ == "__main__":
    {"dump": dump, "write": write}[sys.argv[1]](sys.argv[2])
