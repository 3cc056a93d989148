# Independent DXF checks with ezdxf, for the DXF tests.
#   dump FILE   audits FILE and prints its layers and entities as JSON
#   write FILE  writes a release-12 file with lines, circles, arcs, texts, points and polylines
#   write-named FILE  writes a file of fifteen named layers (Japanese names among them) beside 0
#               and Defpoints, one line on each
#   expand FILE prints the drawn entities of FILE with every block reference expanded by ezdxf
#               (nested ones too) and polylines broken into lines and arcs, as points to compare
#   write-colours FILE  writes a file of colour numbers beyond 1..9, true colours and line types
#               beyond the usual names, on entities, layers and in a block placed twice
#   recovered-layers FILE  prints the layer names of FILE as ezdxf's recovering reader finds them
#   changes FILE  counts, over the drawn lines, arcs, circles and points (references expanded,
#               polylines broken up), those of a colour number beyond 1..9, of a true colour and
#               (lines, arcs, circles) of a line type outside the usual names, as JSON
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


def write_named(path):
    doc = ezdxf.new("R2010")
    names = ["壁", "建具", "通り芯", "寸法", "文字", "設備", "家具", "外構",
             "WALL", "DOOR", "WINDOW", "GRID", "DIM", "TEXT", "HATCH"]
    msp = doc.modelspace()
    for i, name in enumerate(names):
        doc.layers.add(name, color=i % 7 + 1)
        msp.add_line((i * 10, 0), (i * 10, 50), dxfattribs={"layer": name})
    doc.saveas(path)


def write_far(path):
    """Entities far from the origin, some in a mirrored plane, with the extent a peer writes."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    ox, oy = 9208.8125, 3508.625
    mirror = {"extrusion": (0, 0, -1)}
    msp.add_line((ox + 1.5, oy + 2.25), (ox + 120.125, oy + 80.5))
    msp.add_circle((ox + 40.5, oy + 30.25), 12.5)
    msp.add_arc((ox + 60.25, oy + 20.5), 8.75, 15, 130)
    # Mirrored: the plane's x runs against the drawing's, so the centre's x is negated.
    msp.add_arc((-(ox + 75.5), oy + 90.25), 10, 0, 90, dxfattribs=mirror)
    msp.add_circle((-(ox + 20.5), oy + 60.75), 4.5, dxfattribs=mirror)
    msp.add_lwpolyline([(-(ox + 100), oy + 10, 0, 0, 1), (-(ox + 110), oy + 10), (-(ox + 110), oy + 30)],
                       format="xyseb", dxfattribs=mirror)
    msp.add_lwpolyline([(ox + 130, oy + 10, 0, 0, -0.5), (ox + 150, oy + 10), (ox + 150, oy + 40)], format="xyseb")
    msp.add_text("FAR", dxfattribs={"height": 2.5, "insert": (ox + 5.5, oy + 6.75), "rotation": 30})
    msp.add_text("MIRRORED", dxfattribs={"height": 2.5, "insert": (-(ox + 15.5), oy + 16.75), "rotation": 20,
                                          **mirror})
    msp.add_point((ox + 7.125, oy + 8.5))
    doc.header["$EXTMIN"] = (ox, oy, 0)
    doc.header["$EXTMAX"] = (ox + 160, oy + 110, 0)
    doc.saveas(path)


def drawn_by_block(entity, ctx, by_block=(0, "BYBLOCK"), depth=0, dimension=False):
    """The entities a reference or polyline stands for, expanded by ezdxf itself, each with the
    colour and line type that BYBLOCK gives it: the reference's own (as read at the top); the layer
    it is drawn on as ezdxf's renderer resolves it (layer "0" inside a reference stands for the
    reference's); and whether it is part of a dimension."""
    t = entity.dxftype()
    if t in ("INSERT", "DIMENSION", "POLYLINE", "LWPOLYLINE") and depth < 16:
        inner = by_block
        reference = t in ("INSERT", "DIMENSION")
        if reference:
            doc = entity.doc
            name = ctx.resolve_layer(entity)
            layer = doc.layers.get(name) if doc.layers.has_entry(name) else None
            colour = entity.dxf.get("color", 256)
            if colour == 0:
                colour = by_block[0]
            elif colour == 256 and layer is not None:
                colour = abs(layer.dxf.color)
            linetype = entity.dxf.get("linetype", "BYLAYER")
            if linetype.upper() == "BYBLOCK":
                linetype = by_block[1]
            elif linetype.upper() == "BYLAYER":
                linetype = layer.dxf.linetype if layer is not None else "CONTINUOUS"
            inner = (colour, linetype)
            ctx.push_state(ctx.resolve_all(entity))
        for v in entity.virtual_entities():
            yield from drawn_by_block(v, ctx, inner, depth + 1, dimension or t == "DIMENSION")
        if reference:
            ctx.pop_state()
    else:
        yield entity, by_block, ctx.resolve_layer(entity), dimension


def drawn(doc, entity):
    """The entities a reference or polyline stands for, expanded by ezdxf itself, with their layers."""
    from ezdxf.addons.drawing.properties import RenderContext
    for e, _, layer, dimension in drawn_by_block(entity, RenderContext(doc)):
        yield e, layer, dimension


def expand(path):
    import math
    doc = ezdxf.readfile(path)
    out = []
    for top in doc.modelspace():
        for e, layer, dimension in drawn(doc, top):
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
                # The run's direction in the drawing: a mirrored plane turns it back.
                ocs = e.ocs()
                run = ocs.to_wcs(ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation)) - ocs.to_wcs((0, 0, 0))
                out.append({"type": t, "points": [list(ocs.to_wcs(e.dxf.insert))[:2]], "text": e.dxf.text,
                            "rotation": math.degrees(math.atan2(run.y, run.x)) % 360, "height": e.dxf.height})
            else:
                out.append({"type": t})
            out[-1].update({"layer": layer, "dimension": dimension})
    json.dump(out, sys.stdout, ensure_ascii=True)


def write_colours(path):
    doc = ezdxf.new("R2010", setup=True)
    doc.linetypes.add("MYDASH", pattern=[0.6, 0.5, -0.1], description="custom")
    doc.layers.add("L140", color=140)
    doc.layers.add("LDIV", color=3, linetype="DIVIDE")
    doc.layers.add("LOK", color=5, linetype="DASHED")
    block = doc.blocks.new("B40")
    block.add_line((0, 0), (5, 0), dxfattribs={"color": 40})
    block.add_line((0, 1), (5, 1), dxfattribs={"color": 2})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"color": 30})
    msp.add_line((0, 1), (10, 1), dxfattribs={"layer": "L140"})
    msp.add_circle((20, 20), 3, dxfattribs={"color": 250})
    msp.add_arc((30, 20), 3, 0, 90, dxfattribs={"true_color": ezdxf.rgb2int((10, 200, 30))})
    msp.add_line((0, 2), (10, 2), dxfattribs={"true_color": ezdxf.rgb2int((250, 250, 250)), "color": 1})
    msp.add_lwpolyline([(0, 5), (10, 5), (10, 15)], dxfattribs={"color": 30})
    msp.add_point((40, 40), dxfattribs={"color": 140, "linetype": "DIVIDE"})
    msp.add_line((0, 3), (10, 3), dxfattribs={"linetype": "DIVIDE"})
    msp.add_circle((50, 20), 2, dxfattribs={"linetype": "MYDASH"})
    msp.add_line((0, 4), (10, 4), dxfattribs={"layer": "LDIV"})
    msp.add_line((0, 6), (10, 6), dxfattribs={"layer": "LOK", "color": 3})
    msp.add_text("T", dxfattribs={"color": 30, "height": 2.5, "insert": (5, 30)})
    msp.add_blockref("B40", (60, 0))
    msp.add_blockref("B40", (60, 10), dxfattribs={"rotation": 30})
    doc.header["$EXTMIN"] = (0, 0, 0)
    doc.header["$EXTMAX"] = (100, 50, 0)
    doc.saveas(path)


# The line-type names with a line type of their own, and the solid one's.
KNOWN_LINETYPES = {"COUNTINUOUS", "CONTINUOUS", "BORDER2", "DASHED", "DASHED1", "BORDER", "DASHED2", "DASHDOT2",
                   "DASHED3", "BORDERX2", "DASHDOT", "DASHEDX2", "CENTER", "CENTER1", "DASHDOTX2", "CENTER2",
                   "CENTERX2", "DEVIDE", "PHANTOM", "PHANTOM1", "DEVIDE2", "PHANTOM2", "DEVIDEX2", "DOT", "DOT1",
                   "HIDDEN", "HIDDEN2", "HIDDENX2", "DUMMY", "DOT2"}


def recovered_layers(path):
    from ezdxf import recover
    doc, _ = recover.readfile(path)
    json.dump([layer.dxf.name for layer in doc.layers], sys.stdout, ensure_ascii=True)


def changes(path):
    from ezdxf.addons.drawing.properties import RenderContext
    doc = ezdxf.readfile(path)
    ctx = RenderContext(doc)
    out = {"colour_numbers": 0, "true_colours": 0, "line_types": 0}
    for top in doc.modelspace():
        for e, by_block, name, _ in drawn_by_block(top, ctx):
            t = e.dxftype()
            if t not in ("LINE", "ARC", "CIRCLE", "POINT", "ELLIPSE"):
                continue
            layer = doc.layers.get(name) if doc.layers.has_entry(name) else None
            if e.dxf.hasattr("true_color"):
                out["true_colours"] += 1
            else:
                colour = e.dxf.get("color", 256)
                if colour == 256 and layer is not None:
                    colour = abs(layer.dxf.color)
                elif colour == 0:
                    colour = by_block[0]
                if colour != 256 and not 1 <= colour <= 9:
                    out["colour_numbers"] += 1
            if t != "POINT":
                linetype = e.dxf.get("linetype", "BYLAYER")
                if linetype.upper() == "BYLAYER":
                    linetype = layer.dxf.linetype if layer is not None else "CONTINUOUS"
                elif linetype.upper() == "BYBLOCK":
                    linetype = by_block[1]
                if linetype.upper() not in KNOWN_LINETYPES:
                    out["line_types"] += 1
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    {"dump": dump, "write": write, "write-named": write_named, "write-far": write_far,
     "expand": expand, "write-colours": write_colours, "changes": changes,
     "recovered-layers": recovered_layers}[sys.argv[1]](sys.argv[2])
