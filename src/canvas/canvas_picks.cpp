// The element picks the point readers and gestures use: a line only, any line, arc or text, and
// a circle or arc near a world point, among the elements of shown layers. A hook in `aids` takes
// their place when set.
#include "canvas/cad_box.h"

#include "snap/element_pick.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

enum class PickKinds { LinesOnly, Any, Arcs };

// Gathers the elements on shown layers whose drawn part meets the pick square of 4 screen
// millimetres around the point, and lets the pick choose. The square test keeps a segment far
// along its own extension out: the pick itself measures to the unbounded line through it.
int32_t PickAt(TcadBox& box, double x, double y, PickKinds kinds) {
  if (!(box.Fbairitu > 0)) return -1;
  const double a = 4 / box.Fbairitu;
  THitSen pick(x, y, a);
  const Tdrawinp& store = box.MyDraw1();
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    const Rdata& d = store.Fdata[i];
    const auto at = static_cast<int32_t>(i);
    if (d.glp >= kGroups || d.lay >= kLayers || store.FRead_Check[LayerIndex(d.glp, d.lay)] == 0) continue;
    const bool lines = kinds != PickKinds::Arcs, arcs = kinds != PickKinds::LinesOnly, texts = kinds == PickKinds::Any;
    if (d.ztyp == DrSen && lines && LineNearPoint(d, x, y, a)) pick.Add(d, at);
    else if (d.ztyp == Dren && arcs && ArcNearPoint(d, x, y, a)) pick.Add(d, at);
    else if (d.ztyp == DrMozi && texts && TextBaseNearPoint(d, x, y, a)) pick.Add(TextAsPickLine(d), at);
  }
  if (kinds == PickKinds::LinesOnly) pick.Sennomikeisancalc();
  else pick.Senkeisancalc();
  return pick.FHitaru ? pick.FHitpointKeka : -1;
}

}  // namespace

int32_t TcadBox::PickLineOnlyAt(double x, double y) {
  return aids.HitLineOnlyAt ? aids.HitLineOnlyAt(*this, x, y) : PickAt(*this, x, y, PickKinds::LinesOnly);
}

int32_t TcadBox::PickAnyAt(double x, double y) {
  return aids.HitAnyEntityAt ? aids.HitAnyEntityAt(*this, x, y) : PickAt(*this, x, y, PickKinds::Any);
}

int32_t TcadBox::PickArcAt(double x, double y) {
  return aids.HitArcAt ? aids.HitArcAt(*this, x, y) : PickAt(*this, x, y, PickKinds::Arcs);
}

int32_t TcadBox::PickEntityAt(double x, double y) {
  return aids.HitEntityAt ? aids.HitEntityAt(*this, x, y) : PickAt(*this, x, y, PickKinds::Any);
}

void TcadBox::RunCommandOperation(std::string_view name, bool flag) {
  if (const CommandOperationFn* fn = handlers_.OperationOf(name)) (*fn)(*this, flag);
}

bool TcadBox::CommandOperationBound(std::string_view name) const { return handlers_.OperationOf(name) != nullptr; }

}  // namespace kelvo
