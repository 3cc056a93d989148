// The thumbnail drawing passes: one element loop with its size and in-view tests, parameterised
// by each pass's rules, and the overview's antialiased pass run as one pool task.
#include "shapes/thumbnail_renderer.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/gui/gdi.h"
#include "platform/tasks.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// What sets one pass apart from the others.
struct TZukeiDraw::PassRules {
  // Pass casts these to int, and the size tests switch on the numbers 0 to 3, so the order here
  // must match their cases.
  enum class Sizes { Picker, Overview, Smooth, OverviewTask };
  enum class Text { Laid, LabelGdi, LabelD2D };
  bool smooth;      // the antialiased routines
  Text text;        // the text routine
  bool redAux;      // the argument is HenkeiHozyo (auxiliary lines red)
  bool textSize;    // the argument is GL (0: a text's own size replaces its style's)
  Sizes sizes;      // which size tests
};

namespace {


// Whether a line of length L is too small to see at scale b.
bool LineTooSmall(int sizes, double b, double L) {
  const double lb = L * b;
  switch (sizes) {
    case 0: return b <= 0.45 && lb <= 0.5;
    case 1:
      // The limit falls as the scale rises, and from 2.5 on no line is dropped. A line of 1.5 at
      // scale 0.5 measures 0.75 and is skipped; at scale 1 it is drawn.
      if (b < 0.75) return lb <= 0.9;
      if (b < 1.5) return lb <= 0.6;
      if (b < 2.5) return lb <= 0.3;
      return false;
    case 2: return b < 2.5 && lb <= 0.2;
    default: return b < 0.75 && lb <= 0.8;
  }
}

bool ArcTooSmall(int sizes, double b, double r) {
  switch (sizes) {
    case 0: return false;
    case 1:
    case 2: return b < 0.76 && r * b < 0.2;
    default: return r * b < 0.5;
  }
}

}  // namespace

// Runs fn over the renderer's own elements, then over those named by index in the source, handing
// each the string list of the store it came from. One counter covers both groups and last is
// inclusive, so -1 visits nothing and INT32_MAX sets no practical limit.
template <typename Fn>
void TZukeiDraw::ForEachElement(int32_t last, Fn&& fn) const {
  int32_t i = 0;
  for (const Rdata& d : drawing_.store.Fdata.view()) {
    if (i++ > last) return;
    fn(d, drawing_.store.FStrList);
  }
  if (!source_) return;
  for (int32_t index : indices_) {
    if (i++ > last) return;
    // An index the source no longer holds draws nothing.
    if (size_t(index) < source_->Fdata.size()) fn(source_->Fdata[size_t(index)], source_->FStrList);
  }
}

// Draws the elements that pass the rules' size and view tests, cheapest test first. A negative
// group takes them all, otherwise only elements of that glp. arg means HenkeiHozyo or GL,
// depending on which of redAux and textSize is set.
void TZukeiDraw::Pass(DeviceContext& dc, const PassRules& rules, uint8_t arg, int32_t last, int32_t group) {
  const int sizes = static_cast<int>(rules.sizes);
  const double b = bairitu;
  const bool taskPass = rules.sizes == PassRules::Sizes::OverviewTask;
  const QStringList* keep = strings_;
  ForEachElement(last, [&](const Rdata& element, const QStringList& strings) {
    const Rdata& d = element;
    if (group >= 0 && d.glp != group) return;
    switch (d.ztyp) {
      case DrSen: {
        if (LineTooSmall(sizes, b, PointDistance(d.x1, d.y1, d.x2, d.y2))) return;
        if (!SegmentTouchesRect2(d.x1, d.y1, d.x2, d.y2, Left_x, Left_y, Right_x, Right_y)) return;
        // Auxiliary lines here are those with type 9 and colour 10. When marked they are drawn as
        // type 1, so they come out solid as well as red.
        const bool red = rules.redAux && arg == 1 && d.typ == 9 && d.col == 10;
        dc.pen.style = PenStyle::Solid;
        dc.pen.width = 1;
        dc.pen.color = red ? 0x0000FF : drawing_.pens.Pen_color[d.col];
        const int type = red ? 1 : d.typ;
        if (rules.smooth) DrawTypedLineD2D(type, dc, d.x1, d.y1, d.x2, d.y2);
        else DrawTypedLineGdi(type, dc, d.x1, d.y1, d.x2, d.y2);
        return;
      }
      case Dren: {
        if (ArcTooSmall(sizes, b, d.r)) return;
        if (!ArcInView(d)) return;
        const bool red = rules.redAux && arg == 1 && d.typ == 9 && d.col == 10;
        dc.pen.style = PenStyle::Solid;
        dc.pen.width = 1;
        dc.pen.color = red ? 0x0000FF : drawing_.pens.Pen_color[d.col];
        const int type = red ? 1 : d.typ;
        if (rules.smooth) DrawTypedArcD2D(type, dc, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
        else DrawTypedArcGdi(type, dc, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
        return;
      }
      case DrMozi: {
        if (taskPass && PointDistance(d.mx1, d.my1, d.mx2, d.my2) * b <= 0.8) return;
        if (!SegmentTouchesRect2(d.mx1, d.my1, d.mx2, d.my2, Left_x, Left_y, Right_x, Right_y)) return;
        dc.pen.style = PenStyle::Solid;
        dc.pen.width = 1;
        const uint8_t before = FMozi_No;
        // Style numbers above 60 share the last entry, which keeps the index into MyMoziRetu2 in
        // range.
        const uint8_t no = std::min<uint8_t>(d.no, 60);
        FMozi_No = no;
        // The text's own size goes into the style entry that is passed on by number. Both width
        // and height must be above 0, otherwise the entry keeps what it held.
        if (rules.textSize && arg == 0 && d.m_w > 0 && d.m_h > 0) {
          Rmoziretu2& st = MyMoziRetu2[no];
          st.Haba = static_cast<uint16_t>(d.m_w);
          st.takasa = static_cast<uint16_t>(d.m_h);
          st.Pitch = static_cast<int16_t>(d.m_pt);
        }
        // d.s is an index into the list of the element's own store, so the text routines have to
        // see that list; the previous one is put back after the call.
        strings_ = &strings;
        switch (rules.text) {
          case PassRules::Text::Laid: DrawTextGdi(d.s, d.y_t, d.mx1, d.my1, d.mx2, d.my2, d.kakudo, no, 0, dc); break;
          case PassRules::Text::LabelGdi:
            DrawLabelTextGdi(d.s, d.y_t, d.mx1, d.my1, d.mx2, d.my2, d.kakudo, no, 0, dc);
            break;
          case PassRules::Text::LabelD2D:
            DrawLabelTextD2D(d.s, d.y_t, d.mx1, d.my1, d.mx2, d.my2, d.kakudo, no, 0, dc);
            break;
        }
        strings_ = keep;
        FMozi_No = before;
        return;
      }
      case DrTen: {
        // The overview's pool task draws no points, and the two other overview passes drop them
        // below scale 0.2.
        if (taskPass) return;
        if ((rules.sizes == PassRules::Sizes::Overview || rules.sizes == PassRules::Sizes::Smooth) && b < 0.2) return;
        if (d.tx1 < std::min(Left_x, Right_x) || d.tx1 > std::max(Left_x, Right_x) ||
            d.ty1 < std::min(Left_y, Right_y) || d.ty1 > std::max(Left_y, Right_y))
          return;
        dc.pen.style = PenStyle::Solid;
        dc.pen.width = 1;
        dc.pen.color = drawing_.pens.Pen_color[d.col];
        if (rules.smooth) DrawPointMarkD2D(d.col, dc, d.tx1, d.ty1);
        else DrawPointMarkGdi(d.col, dc, d.tx1, d.ty1);
        return;
      }
      default: return;
    }
  });
}

void TZukeiDraw::Drawit(DeviceContext& dc, const QRect& rect, uint8_t HenkeiHozyo) {
  // Set before the pass because WorldToCellX and WorldToCellY add the rectangle's left and top to
  // their results.
  Zu_Rect = rect;
  dc.pen.mode = PenMode::Copy;
  Pass(dc, {false, PassRules::Text::Laid, true, false, PassRules::Sizes::Picker}, HenkeiHozyo, INT32_MAX, -1);
}

void TZukeiDraw::Drawitd(DeviceContext& dc, const QRect& rect, uint8_t HenkeiHozyo) {
  Zu_Rect = rect;
  Pass(dc, {true, PassRules::Text::LabelD2D, true, false, PassRules::Sizes::Picker}, HenkeiHozyo, INT32_MAX, -1);
}

void TZukeiDraw::Drawit2(DeviceContext& dc, const QRect& rect, uint8_t GL) {
  Zu_Rect = rect;
  dc.pen.mode = PenMode::Copy;
  Pass(dc, {false, PassRules::Text::LabelGdi, false, true, PassRules::Sizes::Overview}, GL, INT32_MAX, -1);
}

void TZukeiDraw::Drawit1d(DeviceContext& dc, const QRect& rect, uint8_t GL) {
  Zu_Rect = rect;
  Pass(dc, {true, PassRules::Text::LabelD2D, false, true, PassRules::Sizes::Smooth}, GL, INT32_MAX, -1);
}

void TZukeiDraw::Drawit2d(DeviceContext& dc, int32_t index, int32_t glp, int32_t, const QRect& rect, uint8_t GL) {
  if (index == 0) return;
  Zu_Rect = rect;
  // The last position to visit, not a count: an empty drawing gives -1 and draws nothing, and at
  // most 500001 elements are visited.
  const int32_t k = std::min<int32_t>(Count() - 1, 500000);
  // One task on the shared pool; this thread waits for it and touches neither the renderer nor
  // the context meanwhile. A failure inside reaches the caller through the wait.
  RunSlices(1, [&](int) {
    Pass(dc, {true, PassRules::Text::LabelD2D, false, true, PassRules::Sizes::OverviewTask}, GL, k, glp);
  });
}

// A quick test that may say yes for an arc that turns out not to show, which costs only the
// drawing. Apart from the case of nearly equal angles, the start and end are not considered, so an
// arc is judged as its whole ellipse.
bool TZukeiDraw::ArcInView(const Rdata& d) const {
  const double cx = d.ex1, cy = d.ey1, r = d.r, f = d.henpei, t = d.katamuki;
  const double a1 = d.kaisikaku, a2 = d.syurokaku;
  const double xmin = std::min(Left_x, Right_x), xmax = std::max(Left_x, Right_x);
  const double ymin = std::min(Left_y, Right_y), ymax = std::max(Left_y, Right_y);
  if (PointDistance(cx, cy, cx + r, cy + r) <= 1e-5) return false;
  // The longer half axis gives a square that holds the ellipse at any tilt, so a view outside that
  // square cannot show it.
  const double R = r * std::max(f, 1.0);
  if (ymin > cy + R || ymax < cy - R || xmin > cx + R || xmax < cx - R) return false;
  if (xmin < cx - R && xmax > cx + R) return true;
  if (PointDistance(xmin, ymin, xmax, ymax) > 2 * r) return true;
  uint8_t side = 0;
  if (std::abs(a1 - a2) >= 1e-4 && AngleNear(a1, a2, side) && side == 1) {
    // For two angles that AngleNear reports with side 1, the straight line between the arc's end
    // points stands in for the arc.
    const TpointDblDbl e = ArcEndPoints(cx, cy, r, a1, a2, t, f);
    return SegmentTouchesRect2(e.x1, e.y1, e.x2, e.y2, Left_x, Left_y, Right_x, Right_y);
  }
  const double r2 = r * std::min(f, 1.0);
  // If all four corners lie within the shorter half axis, the view is entirely inside the figure
  // and the outline passes around it.
  if (PointDistance(cx, cy, xmin, ymin) < r2 && PointDistance(cx, cy, xmin, ymax) < r2 &&
      PointDistance(cx, cy, xmax, ymin) < r2 && PointDistance(cx, cy, xmax, ymax) < r2)
    return false;
  const double bx = (xmin + xmax) / 2, by = (ymin + ymax) / 2;
  const double dc = PointDistance(cx, cy, bx, by);
  if (std::abs(f - 1) < 0.001) {
    const double hd = PointDistance(xmin, ymin, xmax, ymax) / 2;
    // The outline can cross the view only if the distance to the view's middle is within half its
    // diagonal of r: for r = 100 and a half diagonal of 10, above 90 and up to 110.
    return r - hd < dc && dc <= r + hd;
  }
  double f2 = f;
  if (f2 > 0 && f2 < 1e-4) f2 = 1e-4;
  // A generous reach that widens with the flattening: henpei 0.5 gives m = 4, so views whose
  // middle is over 4 * r away are dropped unless they contain the centre. The floor of 1e-4 keeps
  // the division bounded.
  const double m = f >= 1 ? 2 * f : f > 0 ? 2 / f2 : 2;
  const bool centreInside = cx >= xmin && cx <= xmax && cy >= ymin && cy <= ymax;
  if (dc > r * m && !centreInside) return false;
  double px = 0, py = 0;
  // For the remaining ellipses one point decides, the one lying towards the middle of the view.
  EllipsePointAtAngle(AngleOfVector(cx, cy, bx, by), t, r, r * f2, cx, cy, px, py);
  return px >= xmin && px <= xmax && py >= ymin && py <= ymax;
}

}  // namespace kelvo
