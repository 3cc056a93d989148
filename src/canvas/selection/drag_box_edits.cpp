// Erase inside a dragged box and the envelope of the lines in a box or a placed rectangle.
#include "canvas/selection/drag_box_edits.h"

#include "calc_objects/envelope.h"
#include "canvas/entity_commit.h"
#include "canvas/selection/range_quad.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/segment_range.h"
#include "platform/gui/dialogs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvo {
namespace {

constexpr uint16_t kUntouchable = 0x9000;  // the tag word of lines the box edits leave alone
constexpr uint8_t kEnvelopeMark = 20;     // Pflg of a line handed to the envelope engine

// The range states, in which the cross-line guide is kept after a box edit.
bool InRangeState(Sbuttontype s) {
  switch (s) {
    case dtHani: case dtHanisunpo: case dtHanipgc: case dthanipgm: case dtHaniCopy: case dtHaniMove:
    case dtHaniParamet: case dtKiritoriHani: case dtKiritorisakuzyo: case dtHaniGaibu: case dtHachiHani:
      return true;
    default:
      return false;
  }
}

// After a box edit the guide is drawn afresh at the next move, unless a range command runs.
void ForgetGuide(TcadBox& box) {
  if (box.FRing_han == 1 && !InRangeState(box.FlgButonType)) box.Ring_naibudbl(false);
}

bool Editable(const Tdrawinp& store, const Rdata& d) { return LayerStateOf(store, d) == 2; }

// The element at display-set entry n, or null when the entry no longer names one.
Rdata* Shown(Tdrawinp& store, size_t n) {
  const int32_t i = store.FSakugaData[n].DataBan;
  if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size()) return nullptr;
  return &store.Fdata[static_cast<size_t>(i)];
}

// A result line of the envelope engine as it enters the drawing.
Rdata EnvelopeResultLine(const Rdata& r) { return LineElement(r.x1, r.y1, r.x2, r.y2, r.typ, r.col, r.glp, r.lay); }

void TooMany() { dialogs().message(QString::fromUtf16(kEnvelopeTooMany), MsgKind::Warning, MsgButtons::Ok); }

}  // namespace

void EraseInsideDragBox(TcadBox& box, uint8_t Mode, double X1, double Y1, double X2, double Y2, double Angle) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const RRangeQuad q = RotatedRangeSides(X1, Y1, X2, Y2, Angle);
  if (!q.valid) return;
  const bool allTypes = Mode == 1 || box.FHorakuHanDel;
  std::vector<int32_t> erased;
  std::vector<Rdata> pieces;  // the outside parts of the erased lines, in the order found
  const auto keep = [&](const Rdata& line, double ax, double ay, double bx, double by) {
    if (std::hypot(bx - ax, by - ay) < 1e-5) return;
    Rdata p = line;
    p.ztyp = DrSen;
    p.x1 = ax, p.y1 = ay, p.x2 = bx, p.y2 = by;
    p.z1 = p.z2 = 0;
    pieces.push_back(p);
  };
  for (size_t n = 0; n < store.FSakugaData.size(); ++n) {
    const Rdata* e = Shown(store, n);
    if (!e || (e->ztyp != DrSen && e->ztyp != DrTen) || !Editable(store, *e)) continue;
    if (e->sflg2 == kUntouchable || (!allTypes && e->typ != 1)) continue;
    const bool point = e->ztyp == DrTen;
    const double x1 = point ? e->tx1 - 0.0001 : e->x1, y1 = point ? e->ty1 - 0.0001 : e->y1;
    const double x2 = point ? e->tx1 + 0.0001 : e->x2, y2 = point ? e->ty1 + 0.0001 : e->y2;
    double a1x = 0, a1y = 0, a2x = 0, a2y = 0, b1x = 0, b1y = 0, b2x = 0, b2y = 0;
    const int32_t r = SplitSegmentByQuad(q.sides, x1, y1, x2, y2, a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y);
    if (r == 1) {
      erased.push_back(store.FSakugaData[n].DataBan);
    } else if (!point && r == 0) {
      erased.push_back(store.FSakugaData[n].DataBan);
      keep(*e, a1x, a1y, a2x, a2y);
    } else if (!point && r == 2) {
      erased.push_back(store.FSakugaData[n].DataBan);
      keep(*e, a1x, a1y, a2x, a2y);
      keep(*e, b1x, b1y, b2x, b2y);
    }
  }
  if (erased.empty()) return;
  store.Dcls();
  store.data_sakuzyo_a(erased);
  for (const Rdata& p : pieces) store.cdata_add(p);
  box.RebuildDisplaySet();
  ForgetGuide(box);
  box.InvalidateWorldRect(q.minx, q.miny, q.maxx, q.maxy);
}

void EnvelopeInBox(TcadBox& box, uint8_t Mode, double X1, double Y1, double X2, double Y2, double Angle) {
  Tdrawinp& store = box.MyDraw1();
  const RRangeQuad q = RotatedRangeSides(X1, Y1, X2, Y2, Angle);
  if (!q.valid) return;
  const bool allTypes = Mode == 1 || box.FHorakuHan;
  const auto takesPart = [&](const Rdata& e) {
    return e.ztyp == DrSen && (allTypes || e.typ == 1) && e.sflg2 != kUntouchable && Editable(store, e);
  };
  THourakukei2 engine(q.minx, q.miny, q.maxx, q.maxy, box.Fbairitu);
  std::vector<int32_t> marked;
  const auto unmark = [&] {
    for (int32_t i : marked) store.Fdata[static_cast<size_t>(i)].Pflg = 0;
  };
  for (size_t n = store.FSakugaData.size(); n-- > 0;) {
    Rdata* e = Shown(store, n);
    if (!e) continue;
    e->Pflg = 0;
    if (!takesPart(*e)) continue;
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    if (SegmentPartInQuad(q.sides, e->x1, e->y1, e->x2, e->y2, p1x, p1y, p2x, p2y) < 0) continue;
    if (static_cast<int32_t>(marked.size()) == kEnvelopeInBoxLimit) {
      unmark();
      TooMany();
      return;
    }
    engine.Add(*e);
    e->Pflg = kEnvelopeMark;
    marked.push_back(store.FSakugaData[n].DataBan);
  }
  if (marked.empty()) return;
  store.Dcls();
  unmark();
  store.data_sakuzyo_a(marked);
  engine.HoKeiAll();
  for (size_t k = engine.FKakogoData.size(); k-- > 0;) store.cdata_add(EnvelopeResultLine(engine.FKakogoData[k]));
  box.RebuildDisplaySet();
  ForgetGuide(box);
  box.InvalidateWorldRect(q.minx, q.miny, q.maxx, q.maxy);
}

namespace {

// The box test of the envelope after a rectangle: 2 when the line crosses two sides of the box
// (top, bottom, left, right in that order), 0 for one crossing, 1 for both ends inside, -1 else.
int32_t BoxTest(double minx, double miny, double maxx, double maxy, const Rdata& e) {
  const TpointDblDbl sides[4] = {
      {minx, maxy, maxx, maxy}, {minx, miny, maxx, miny}, {minx, miny, minx, maxy}, {maxx, miny, maxx, maxy}};
  int crossings = 0;
  for (const TpointDblDbl& s : sides) {
    if (!SegmentsCross(e.x1, e.y1, e.x2, e.y2, s.x1, s.y1, s.x2, s.y2)) continue;
    if (++crossings == 2) return 2;
  }
  if (crossings == 1) return 0;
  const auto in = [&](double x, double y) { return minx <= x && x <= maxx && miny <= y && y <= maxy; };
  return in(e.x1, e.y1) && in(e.x2, e.y2) ? 1 : -1;
}

}  // namespace

void EnvelopeInRotatedBox(TcadBox& box, double X1, double Y1, double X2, double Y2, double Angle) {
  Tdrawinp& store = box.MyDraw1();
  const Tpointdbl q1 = RotateExact(Angle, X2 - X1, 0), q2 = RotateExact(Angle, 0, Y2 - Y1);
  const Tpointdbl q3 = RotateExact(Angle, X2 - X1, Y2 - Y1);
  const double xs[4] = {X1, X1 + q1.x, X1 + q2.x, X1 + q3.x}, ys[4] = {Y1, Y1 + q1.y, Y1 + q2.y, Y1 + q3.y};
  const double minx = *std::min_element(xs, xs + 4) - 0.001, maxx = *std::max_element(xs, xs + 4) + 0.001;
  const double miny = *std::min_element(ys, ys + 4) - 0.001, maxy = *std::max_element(ys, ys + 4) + 0.001;
  const auto candidate = [&](const Rdata& e) {
    return e.ztyp == DrSen && e.sflg2 != kUntouchable && Editable(store, e) && e.col == box.FPencol &&
           e.typ == box.FPentyp && BoxTest(minx, miny, maxx, maxy, e) >= 0;
  };
  std::vector<int32_t> found;
  for (size_t n = store.FSakugaData.size(); n-- > 0;) {
    Rdata* e = Shown(store, n);
    if (!e) continue;
    e->Pflg = 0;
    if (!candidate(*e)) continue;
    if (static_cast<int32_t>(found.size()) == kEnvelopeInRotatedBoxLimit) {
      TooMany();
      return;
    }
    found.push_back(store.FSakugaData[n].DataBan);
  }
  // The lines are handed over in the order found (last display-set entry first) and deleted
  // without a mark: nothing is left on them however the call ends.
  THourakukei2 engine(minx, maxy, maxx, miny, box.Fbairitu);
  for (int32_t i : found) engine.Add(store.Fdata[static_cast<size_t>(i)]);
  {
    ElementPainter painter(box);
    for (int32_t i : found) painter.PaintOut(store.Fdata[static_cast<size_t>(i)], 2);
  }
  store.data_sakuzyo_a(found);
  engine.HoKeiAll();
  {
    ElementPainter painter(box);
    for (size_t k = engine.FKakogoData.size(); k-- > 0;) {
      const Rdata line = EnvelopeResultLine(engine.FKakogoData[k]);
      store.cdata_add(line);
      painter.Own(line);
    }
  }
  box.RebuildDisplaySet();
}

}  // namespace kelvo
