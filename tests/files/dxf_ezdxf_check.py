# Independent DXF checks with ezdxf, for the DXF tests.
#   dump FILE   audits FILE and prints its layers and entities as JSON
#   write FILE  writes a release-12 file with lines, circles, arcs, texts, points and polylines
#   expand FILE prints the drawn entities of FILE with every block reference expanded by ezdxf
#               (nested ones too) and polylines broken into lines and arcs, as points to compare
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


def drawn(entity, depth=0):
    """The entities a reference or polyline stands for, expanded by ezdxf itself."""
    t = entity.dxftype()
    if t in ("INSERT", "DIMENSION", "POLYLINE", "LWPOLYLINE") and depth < 16:
        for v in entity.virtual_entities():
            yield from drawn(v, depth + 1)
    else:
        yield entity


def expand(path):
    import math
    doc = ezdxf.readfile(path)
    out = []
    for top in doc.modelspace():
        for e in drawn(top):
            t = e.dxftype()
            if t == "LINE":
                out.append({"type": t, "points": [list(e.dxf.start)[:2], list(e.dxf.end)[:2]]})
            elif t == "CIRCLE":
                # Circles, arcs and texts hold their points in their own coordinate system, which a
                # mirrored insert turns over: the points compared are the drawing's.
                c = e.ocs().to_wcs(e.dxf.center)
                out.append({"type": t, "points": [list(c)[:2]], "radius": e.dxf.radius})
            elif t == "ARC":
                ocs, c, r = e.ocs(), e.dxf.center, e.dxf.radius
                s, n = e.dxf.start_angle, e.dxf.end_angle
                mid = math.radians(s + ((n - s) % 360) / 2)
                m = ocs.to_wcs((c.x + r * math.cos(mid), c.y + r * math.sin(mid), c.z))
                # The drawing's arcs run counter-clockwise: a turned-over one starts at its end.
                ends = [list(e.start_point)[:2], list(e.end_point)[:2]]
                if e.dxf.extrusion.z < 0:
                    ends.reverse()
                out.append({"type": t, "points": [list(ocs.to_wcs(c))[:2]] + ends + [list(m)[:2]]})
            elif t == "ELLIPSE":
                s, n = e.dxf.start_param, e.dxf.end_param
                whole = abs(((n - s) % (2 * math.pi))) < 1e-9
                sweep = 2 * math.pi if whole else (n - s) % (2 * math.pi)
                params = [s + sweep * f for f in (0.0, 0.25, 0.5, 0.75, 1.0)]
                out.append({"type": t, "whole": whole, "points": [list(e.dxf.center)[:2]] +
                            [list(v)[:2] for v in e.vertices(params)]})
            elif t == "POINT":
                out.append({"type": t, "points": [list(e.dxf.location)[:2]]})
            elif t == "TEXT":
                out.append({"type": t, "points": [list(e.ocs().to_wcs(e.dxf.insert))[:2]], "text": e.dxf.text,
                            "rotation": e.dxf.rotation, "height": e.dxf.height})
            else:
                out.append({"type": t})
    json.dump(out, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    {"dump": dump, "write": write, "expand": expand}[sys.argv[1]](sys.argv[2])
