// The hidden-line cut behind a placed figure and the placement through the figure hatch.
#include "canvas/selection/hidden_lines.h"
#include "calc_objects/hatch/hatch_lines.h"

#include "canvas/entity_commit.h"
#include "canvas/selection/range_selection.h"
#include "geometry/arc_ellipse.h"
#include "geometry/line_cut.h"
#include "platform/gui/dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace kelvo {
namespace {

// Removes what a placed figure hides and adds figures that are clipped or filled by the figure
// hatch. For the cut, HiddenLineOutline turns matching copy-buffer elements into edges at their
// placed position, and HiddenLineRemoval replaces the drawing's lines and points that meet them by
// the pieces left over. For the hatch, the placed figure lines and a set of boundary lines go into
// a THachiZuobj, whose result lines are added to the drawing. PlaceFigureThroughRegions picks the
// boundary: the one held by the hatch command, or the drawing's own lines and arcs.
constexpr int kOutlineArcSteps = 36;

// A colour outside 1 to 10 is never in the set, and the range check keeps it from reaching the
// lookup.
bool InColourSet(const TcadBox& box, uint8_t col) { return col >= 1 && col <= 10 && box.FSenUrakesicol.test(col); }

void Modal(const char16_t* text) { dialogs().message(QString::fromUtf16(text), MsgKind::Warning, MsgButtons::Ok); }

// The world box that the deleted and added elements cover, for the redraw of that area.
struct Extent {
  // The box starts inside out, so the first point added sets all four sides and Empty holds until
  // then. The members must stay in this order, because miny and maxy are initialised from the ones
  // before them.
  double minx = std::numeric_limits<double>::infinity(), miny = minx;
  double maxx = -std::numeric_limits<double>::infinity(), maxy = maxx;
  void Add(double x, double y) {
    minx = std::min(minx, x), maxx = std::max(maxx, x);
    miny = std::min(miny, y), maxy = std::max(maxy, y);
  }
  bool Empty() const { return minx > maxx; }
};

// A zero in either factor makes the placement unusable. HiddenLineOutline does not test this
// itself and leaves it to its caller.
bool UsablePlacement(const CopyPlacement& p) { return p.sx != 0 && p.sy != 0; }

// The boundary the hatch command holds while hatch hold is on; empty otherwise.
std::span<const RHachiData> HeldHatchBoundary(const TcadBox& box) {
  const THachiTenobj* h = box.MyHachiTen.get<THachiTenobj>();
  if (!box.FhatchHozi || !h) return {};
  const RHHachiData& v = h->MyhachiData();
  // The count is clamped to what is stored: 5 with three entries gives 3, and a negative count
  // gives none. The span only views the hatch object's list, so it must not outlive a change to
  // that list.
  return {v.data(), std::min(v.size(), static_cast<size_t>(std::max(h->ichi(), 0)))};
}

}  // namespace

std::vector<TpointDblDbl2> HiddenLineOutline(const TcadBox& box, const CopyPlacement& placement) {
  std::vector<TpointDblDbl2> edges;
  const uint8_t wanted = box.SunPo.UrakesiSenTyp;
  for (const Rdata& b : box.drawing().store.FCopydata) {
    if (b.typ != wanted || !InColourSet(box, b.col)) continue;
    Rdata c = b;
    if (c.ztyp == DrSen) {
      if (!placement.PlaceLine(c)) {
        c.Pflg = 0;  // any other mark is taken like none
        placement.PlaceLine(c);
      }
      edges.push_back({c.x1, c.y1, c.x2, c.y2, c.col});
    } else if (c.ztyp == Dren) {
      placement.PlaceArc(c);
      std::array<Tpointdbl, kOutlineArcSteps + 1> p{};
      ArcToPoints(p, c.ex1, c.ey1, c.r, c.henpei, c.kaisikaku, c.syurokaku, c.katamuki);
      // The 37 points give 36 chords. They carry colour 0, which no line edge can have, since
      // those passed the 1 to 10 test.
      for (int i = 0; i < kOutlineArcSteps; ++i) edges.push_back({p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, 0});
    }
  }
  return edges;
}

void HiddenLineRemoval(TcadBox& box, const CopyPlacement& placement, bool joinStep) {
  Tdrawinp& store = box.MyDraw1();
  if (store.FCopydata.empty()) return;
  // The caller's figure follows without a clear of its own: the step starts here in every case
  // but the one the caller opened.
  if (!joinStep) store.Dcls();
  // The limit itself is already refused: the buffer must hold fewer elements than
  // kHiddenLineLimit.
  if (static_cast<int32_t>(store.FCopydata.size()) >= kHiddenLineLimit) {
    Modal(kHiddenLineTooMany);
    return;
  }
  box.ShowCanvasMessage(QStringLiteral(" 計算中 "), false);
  if (!UsablePlacement(placement)) return;
  const std::vector<TpointDblDbl2> outline = HiddenLineOutline(box, placement);
  if (outline.empty() || store.Fdata.empty()) return;
  std::vector<int32_t> cut;
  std::vector<Rdata> pieces;
  Extent area;
  // This pass only collects. Deleting or adding here would shift the indices in cut and could
  // invalidate the reference d, so the store is changed after the loop.
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    const Rdata& d = store.Fdata[i];
    if (d.ztyp != DrSen && d.ztyp != DrTen) continue;
    if (LayerStateOf(store, d) != 2 || (!box.FHorakuHanDel && d.typ != 1)) continue;
    // A point is tested as a line of zero length, both ends on the point.
    const bool point = d.ztyp == DrTen;
    const double x1 = point ? d.tx1 : d.x1, y1 = point ? d.ty1 : d.y1;
    const double x2 = point ? d.tx1 : d.x2, y2 = point ? d.ty1 : d.y2;
    // Whether the element is one of the two held in DelsenNo and DelsenNo2 is passed on to the
    // cut, which receives it with the UrakesiRyoutan setting.
    const bool remembered = static_cast<int32_t>(i) == box.DelsenNo || static_cast<int32_t>(i) == box.DelsenNo2;
    double a[4] = {}, b[4] = {};
    const int32_t r = CutLineByOutline(outline, x1, y1, x2, y2, remembered, box.SunPo.UrakesiRyoutan, a[0], a[1],
                                       a[2], a[3], b[0], b[1], b[2], b[3]);
    // With -1 the element stays as it is. Any other result deletes it: 1 puts back the piece in a,
    // 2 the pieces in a and b, and the rest put back nothing.
    if (r == -1) continue;
    cut.push_back(static_cast<int32_t>(i));
    area.Add(x1, y1), area.Add(x2, y2);
    const auto piece = [&](const double (&p)[4]) {
      // Starting from a copy of the element lets a piece keep its colour, line type, group and
      // layer.
      Rdata c = d;
      c.x1 = p[0], c.y1 = p[1], c.x2 = p[2], c.y2 = p[3];
      pieces.push_back(c);
    };
    if (r == 1 || r == 2) piece(a);
    if (r == 2) piece(b);
  }
  // Highest index first: a deletion moves the last element into the freed slot.
  for (auto k = cut.rbegin(); k != cut.rend(); ++k) store.data_del(*k);
  for (const Rdata& p : pieces) store.cdata_add(p);
  box.HideRingCursor();
  box.Ring_Switch = true;
  box.RebuildDisplaySet();
  // The area was gathered from the full ends of the elements before the cut, so it covers the
  // parts taken away. It is empty when nothing was cut.
  if (!area.Empty()) box.InvalidateWorldRect(area.minx, area.miny, area.maxx, area.maxy);
  box.ShowCanvasMessage(QStringLiteral(" 終  了 "), false);
}

namespace {

// The common part of the two figure-hatch placements; `boundary` hands the boundary lines over
// and says whether to go on.
void PlaceThroughFigureHatch(TcadBox& box, const std::optional<CopyPlacement>& placement, int32_t limit,
                             const char16_t* status, const char16_t* message, bool joinStep,
                             const std::function<bool(THachiZuobj&)>& boundary) {
  Tdrawinp& store = box.MyDraw1();
  // Without a placement, with a zero factor or with an empty copy buffer nothing happens, not even
  // a status message.
  if (!placement || !UsablePlacement(*placement) || store.FCopydata.empty()) return;
  if (static_cast<int32_t>(store.FCopydata.size()) >= limit) {
    box.ShowCanvasMessage(QString::fromUtf16(status), false);
    Modal(message);
    return;
  }
  THachiZuobj hatch;
  box.ShowCanvasMessage(QStringLiteral(" 計算中 "), false);
  for (const Rdata& b : store.FCopydata) {
    // Only the figure's lines enter the hatch; its arcs and other elements are passed over.
    if (b.ztyp != DrSen) continue;
    Rdata c = b;
    c.Pflg = 0;  // both ends placed
    placement->PlaceLine(c);
    hatch.ZukeiSenAdd(c);
  }
  // The boundary is added after the figure's lines, and a false from it ends the placement before
  // the drawing is touched.
  if (!boundary(hatch)) return;
  // A false result brings up the message but does not end the placement: whatever lines MySenData
  // holds are still added below.
  if (!hatch.HaniSenKei(45.0, 5.0, 5.0, 1)) Modal(kHatchPitchTooSmall);
  const int32_t last = static_cast<int32_t>(hatch.MySenData.size()) - 1;
  box.DrawStoredElements(box.AddElementList(hatch.MySenData, last, nullptr, false, joinStep), false);
  box.ShowCanvasMessage(QStringLiteral(" 完  了 "), false);
}

}  // namespace

void PlaceFigureHiddenLine(TcadBox& box, const std::optional<CopyPlacement>& placement, bool joinStep) {
  PlaceThroughFigureHatch(box, placement, kFigureHatchLimit, kFigureHatchTooManyStatus, kFigureHatchTooMany, joinStep,
                          [&box](THachiZuobj& hatch) {
                            const Tdrawinp& store = box.MyDraw1();
                            if (store.Fdata.empty()) return false;
                            for (const Rdata& d : store.Fdata) {
                              // Elements with the selection mark are left out of the boundary, and
                              // so is everything but lines and arcs.
                              if ((d.ztyp != DrSen && d.ztyp != Dren) || d.flg == 1) continue;
                              if (LayerStateOf(store, d) != 2 || d.typ != box.SunPo.UrakesiSenTyp) continue;
                              if (InColourSet(box, d.col)) hatch.LeiyaSenAdd(d);
                            }
                            return true;
                          });
}

void PlaceFigureHiddenLineHatch(TcadBox& box, const std::optional<CopyPlacement>& placement,
                                std::span<const RHachiData> boundary, bool joinStep) {
  PlaceThroughFigureHatch(box, placement, kBoundaryHatchLimit, kBoundaryHatchTooManyStatus, kBoundaryHatchTooMany,
                          joinStep,
                          [&](THachiZuobj& hatch) {
                            // The held edges are not elements of the drawing, so each is made into
                            // a line of type 1 and colour 1 on the current write group and layer.
                            // An empty boundary adds none and the placement still goes on.
                            for (const TpointDblDbl& e : PickedBoundaryEdges(boundary))
                              hatch.LeiyaSenAdd(LineElement(e.x1, e.y1, e.x2, e.y2, 1, 1, box.FWriteGrupe_No(),
                                                            box.FWriteReiya_No()));
                            return true;
                          });
}

void PlaceFigureThroughRegions(TcadBox& box, const std::optional<CopyPlacement>& placement, bool joinStep) {
  // With hold on but no hatch object present, the boundary passed is empty; the drawing's own
  // lines are not used in its place.
  if (box.FhatchHozi) PlaceFigureHiddenLineHatch(box, placement, HeldHatchBoundary(box), joinStep);
  else PlaceFigureHiddenLine(box, placement, joinStep);
}

}  // namespace kelvo
