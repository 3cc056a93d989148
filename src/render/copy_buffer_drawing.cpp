// The copy buffer's record drawing: thresholds, pens and line types by drawing kind, the dash
// engine with its early stops, text frames with the per-text size suffix, and the painted result.
#include "render/copy_buffer_drawing.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"
#include "render/arcs.h"
#include "render/line_types.h"
#include "render/point_marks.h"
#include "render/text_boxes.h"
#include "render/text_draw.h"

#include <cmath>

namespace kelvo {

namespace {

// The dash pattern of types 2..9 in device pixels: first dash, second dash, gap.
struct Pattern {
  double a = 0, b = 0, g = 0;
  int shorts = 0;  // second dashes after the first: 1 for types 5 and 6, 2 for 7 and 8
};

Pattern PatternOf(const RenderContext& rc, int n) {
  const SenpitchEntry& p = rc.pens.Senpitch[size_t(n - 1)];
  Pattern t{double(p[0]), double(p[1]), double(p[3]), n == 5 || n == 6 ? 1 : n == 7 || n == 8 ? 2 : 0};
  // Zoomed out with thinning on (or on the antialiased screen) the patterns grow coarser.
  if (rc.settings.FDi2D_han || (rc.view.Fbairitu < 0.6 && rc.settings.Ftensen_mabiki)) {
    if (n <= 8) t.a *= 2;
    if (n <= 4) t.g *= 2;
    if (n == 9) t.g *= 3;
  }
  return t;
}

bool ScrollOrMiddleDown(const RenderContext& rc) {
  return rc.input->Down(InputKey::MButton) || rc.input->Down(InputKey::ScrollLock);
}

// The placed segment clipped to the view and drawn with the type.
void PlacedSegment(RenderContext& rc, const Rdata& c, uint8_t typ, CopyDrawKind kind) {
  if (rc.d2d) return SenTos(rc, c.x1, c.y1, c.x2, c.y2, typ);
  const WorldBox b = rc.ViewBox();
  // Both ends beyond one side of the view by more than two pixels: none of its pixels could show,
  // so the exact clipping below is spared.
  const double m = 2 / (rc.view.mm * rc.view.Fbairitu);
  if ((c.x1 < b.left_x - m && c.x2 < b.left_x - m) || (c.x1 > b.Right_x + m && c.x2 > b.Right_x + m) ||
      (c.y1 < b.left_y - m && c.y2 < b.left_y - m) || (c.y1 > b.Right_y + m && c.y2 > b.Right_y + m))
    return;
  double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
  // A segment with both ends clearly inside is kept whole, as the clipping would keep it.
  if (!(ClearlyInside(b, x1, y1) && ClearlyInside(b, x2, y2)) &&
      !ClipSegmentToRect(c.x1, c.y1, c.x2, c.y2, b.left_x, b.left_y, b.Right_x, b.Right_y, x1, y1, x2, y2))
    return;
  CopyBufferTypedLine(rc, rc.X(x1), rc.Y(y1), rc.X(x2), rc.Y(y2), typ, kind);
}

// The preview's frame of a text: the style (or its "##" override) gives the frame's height, left
// in the layout engine for whoever reads it next.
void TextFrame(RenderContext& rc, const Rdata& c) {
  if (rc.view.Fbairitu > kCopyMaxTextZoom) return;
  const WorldBox b = rc.ViewBox();
  if ((c.mx1 < b.left_x && c.mx2 < b.left_x) || (c.mx1 > b.Right_x && c.mx2 > b.Right_x)) return;
  const double bottom = b.left_y - 0.1 * rc.view.Fbairitu;
  if ((c.my1 < bottom && c.my2 < bottom) || (c.my1 > b.Right_y && c.my2 > b.Right_y)) return;
  if (!rc.drawing || c.no >= kTextStyles) return;
  Rmoziretu2 style = rc.drawing->FMyMoziRetu[c.no];
  const QStringList& strings = rc.drawing->store.FDDStrList;
  const QString s = c.s >= 0 && c.s < strings.size() ? strings[c.s] : QString();
  TMoziViewobj& view = rc.Layout();
  view.FMoziwhKobetu = false;
  view.FHenMozi = s;
  view.HenMozikazu = int32_t(s.size());
  if (view.wh_check(s, style)) {
    // Overrides count only when positive, to the nearest whole tenth.
    const auto whole = [](double v, uint16_t keep) {
      return v > 0 ? uint16_t(std::min<int64_t>(Round(v), 65535)) : keep;
    };
    style.Haba = whole(view.FMoziw, style.Haba);
    style.takasa = whole(view.FMozih, style.takasa);
    if (view.FMoziAki > 0) style.Pitch = decltype(style.Pitch)(std::min<int64_t>(Round(view.FMoziAki), 32767));
  }
  const double r = 0.1 * (c.y_t == 32 ? style.Haba : style.takasa);
  rc.dc.pen.color = style.col ^ rc.settings.Color;
  Sikakud(rc, c.mx1, c.my1, c.mx2, c.my2, r, c.kakudo, c.y_t);
}

}  // namespace

void CopyBufferTypedLine(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ, CopyDrawKind kind) {
  DeviceContext& dc = rc.dc;
  dc.pen.style = PenStyle::Solid;
  if (typ == 102 || typ == 103) {
    dc.brush.style = BrushStyle::Clear;
    dc.pen.style = PenStyle::Dot;
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.pen.style = PenStyle::Solid;
    return;
  }
  const int n = typ >= 104 && typ <= 109 ? typ - 100 : typ;
  if (n < 2 || n > 9 || (typ >= 100 && n == typ)) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    return;
  }
  const double L = PointDistance(x1, y1, x2, y2);
  if (L <= 4) return;
  const Pattern t = PatternOf(rc, n);
  const double period = t.a + t.shorts * t.b + (t.shorts + 1) * t.g;
  if (!(period > 0) || !std::isfinite(period)) {
    // A pattern without length cannot be laid: the line is drawn solid.
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    return;
  }
  const double ux = (x2 - x1) / L, uy = (y2 - y1) / L;
  double pos = 0;  // along the segment, in pixels; truncated per stroke
  auto stroke = [&](double from, double to) {
    dc.MoveTo(int(Trunc(x1 + ux * from)), int(Trunc(y1 + uy * from)));
    dc.LineTo(int(Trunc(x1 + ux * to)), int(Trunc(y1 + uy * to)));
  };
  const int64_t periods = Trunc(L / period);
  const int64_t steps = n == 9 ? periods + 1 : periods;
  bool rest = n != 9;
  for (int64_t i = 1; i <= steps; ++i) {
    if (kind == CopyDrawKind::PreviewDraw) {
      if (ScrollOrMiddleDown(rc)) {
        if (n == 5 || n == 6) rest = false;
        break;
      }
    } else if (i == 10 && rc.StopByButtons()) {
      if (kind == CopyDrawKind::PreviewErase) rest = false;
      break;
    }
    stroke(pos, pos + t.a);
    pos += t.a + t.g;
    for (int k = 0; k < t.shorts; ++k) {
      stroke(pos, pos + t.b);
      pos += t.b + t.g;
    }
  }
  if (rest) {
    dc.MoveTo(int(Trunc(x1 + ux * pos)), int(Trunc(y1 + uy * pos)));
    dc.LineTo(x2, y2);
  }
}

void DrawCopyRecord(RenderContext& rc, const CopyPlacement& pl, const Rdata& rec, const CopyRecordStyle& st) {
  const double F = rc.view.Fbairitu;
  const bool result = st.kind == CopyDrawKind::Result;
  DeviceContext& dc = rc.dc;
  const auto& pens = rc.pens.Pen_color;
  // Lines and arcs: own colour, the selection colour (result, kind 1) or the current pen.
  const auto lineColour = [&](uint8_t col) -> uint32_t {
    if (!result) return rc.XorColor(pens[col]);
    if (st.Pen_colsyu) return pens[st.FPencol];
    return st.colourKind == 1 ? rc.settings.FSentakucol : pens[col];
  };
  Rdata c = rec;
  switch (rec.ztyp) {
    case DrSen: {
      if (F < kCopyLineZoom && PointDistance(rec.x1, rec.y1, rec.x2, rec.y2) * F <= kCopyMinLine &&
          rec.sflg2 < kCopyLineKeepTag)
        return;
      if (result && st.outline != 0 && rec.typ == 9) return;
      const bool held = rec.Pflg == 1 || rec.Pflg == 2;
      if (!pl.PlaceLine(c)) return;
      dc.pen.style = PenStyle::Solid;
      dc.pen.width = 1;
      dc.pen.color = lineColour(rec.col);
      uint8_t t = result && st.Pen_colsyu ? st.FPentyp : rec.typ;
      if (held) t = 3;
      else if (!rc.d2d) t = uint8_t(t + 100);
      PlacedSegment(rc, c, t, st.kind);
      return;
    }
    case DrTen: {
      if (F < kCopyMinPointZoom) return;
      dc.pen.style = PenStyle::Solid;
      uint8_t n = result && st.Pen_colsyu ? st.FPencol : rec.col;
      if (result && st.colourKind == 1) n = kColorSelected;
      pl.PlacePoint(c);
      DrawPointMark(rc, c.tx1, c.ty1, n, rc.d2d ? PointMarkForm::D2D : PointMarkForm::Tend);
      return;
    }
    case DrMozi: {
      const double diagonal = PointDistance(rec.mx1, rec.my1, rec.mx2, rec.my2) * F;
      if (!rc.d2d && (diagonal < kCopyMinText || (result && F > kCopyMaxTextZoom))) return;
      dc.pen.style = PenStyle::Solid;
      dc.pen.width = 1;
      pl.PlaceText(c);
      if (!result) return TextFrame(rc, c);
      DrawText(rc, TextOp::MoziCopyBuffer, TextArgsOf(c, st.colourKind == 1 ? kTextSelected : st.colourKind));
      return;
    }
    case Dren: {
      if (rec.r * F < kCopyMinRadius) return;
      if (result && st.outline != 0 && rec.typ == 9) return;
      dc.pen.style = PenStyle::Solid;
      dc.pen.width = 1;
      dc.pen.color = lineColour(rec.col);
      const uint8_t t = result && st.Pen_colsyu ? st.FPentyp : rec.typ;
      pl.PlaceArc(c);
      const ArcFigure f{c.ex1, c.ey1, c.r, c.henpei, c.kaisikaku, c.syurokaku, c.katamuki};
      DrawArc(rc, f, t, rc.d2d ? ArcCopy::Arcd2d : ArcCopy::Arcdd);
      return;
    }
    default:
      return;
  }
}

}  // namespace kelvo
