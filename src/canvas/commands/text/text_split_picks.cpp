// Finding the text under the cursor for the character edits, the split slot and the repaint band.
#include "canvas/commands/text/text_split_picks.h"

#include "canvas/commands/text/text_commit.h"
#include "canvas/text_hit.h"
#include "geometry/point_angle.h"
#include "store/query_context.h"

#include <cstring>

namespace kelvo {
namespace {

// Calls fn(index, h, length) for every text of the display set on an editable layer whose frame
// with its pick height holds the point, in display-set order; fn returns false to stop.
template <class Fn>
void WalkTextsAtPick(TcadBox& box, double X, double Y, Fn fn) {
  Tdrawinp& store = box.MyDraw1();
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (d.ztyp != DrMozi || d.no >= kTextStyles || LayerStateOf(store.FRead_Check.data(), d) != 2) continue;
    const double h = TextFrameHeight(box, d, StoredText(store, d));
    if (!MoziHitTest(box, d.y_t, d.mx1, d.my1, d.mx2, d.my2, h, X, Y)) continue;
    if (!fn(r.DataBan, h, PointDistance(d.mx1, d.my1, d.mx2, d.my2))) return;
  }
}

}  // namespace

QString StoredText(const Tdrawinp& store, const Rdata& text) { return store.FStrList.value(text.s); }

TextAtPick FirstTextAtPick(TcadBox& box, double X, double Y) {
  TextAtPick found;
  WalkTextsAtPick(box, X, Y, [&](int32_t i, double h, double) {
    found = {i, h};
    return false;
  });
  return found;
}

TextAtPick ShortestTextAtPick(TcadBox& box, double X, double Y) {
  TextHitChoice choice;
  WalkTextsAtPick(box, X, Y, [&](int32_t i, double h, double length) {
    choice.Offer(i, length, h);
    return true;
  });
  return {choice.index, choice.height};
}

SplitAtPick::SplitAtPick(TcadBox& box, const Rdata& text, double X, double Y, uint8_t mode)
    : box_(box),
      calc_(&box.MyMoziSetuDan.emplace<TMoziSetuDanobj>(text, StoredText(box.MyDraw1(), text), box.FMyMoziRetu(),
                                                          X, Y, text.y_t, mode)) {}

SplitAtPick::~SplitAtPick() { box_.MyMoziSetuDan.reset(); }

void InvalidateTextBand(TcadBox& box, const Rdata& text, double below, double beyond, double height) {
  const double L = PointDistance(text.mx1, text.my1, text.mx2, text.my2);
  const double a = AngleOfVector(text.mx1, text.my1, text.mx2, text.my2);
  double sx = 0, sy = 0, fx = 0, fy = 0;
  RotateOffset(a, 0, -below, text.mx1, text.my1, sx, sy);
  RotateOffset(a, L + beyond, -below, text.mx1, text.my1, fx, fy);
  MoziRegionInvalidate(box, text.y_t, sx, sy, fx, fy, height);
}

bool SameTextElement(const Rdata& a, const Rdata& b) {
  return a.ztyp == b.ztyp && a.typ == b.typ && a.col == b.col && a.glp == b.glp && a.lay == b.lay &&
         std::memcmp(a.variant_bytes, b.variant_bytes, sizeof a.variant_bytes) == 0;
}

}  // namespace kelvo
