// The element picks the point readers and gestures use: a line only, any line, arc or text, and
// a circle or arc near a world point, among the elements of shown layers. A hook in `aids` takes
// their place when set.
#include "canvas/cad_box.h"

#include "snap/element_pick.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// The line-only pick accepts within this many world units whatever the zoom.
constexpr double kLineOnlyAperture = 2.5;

enum class PickKinds { LinesOnly, Any, Arcs };

int32_t PickAt(TcadBox& box, double x, double y, PickKinds kinds) {
  if (!(box.Fbairitu > 0)) return -1;
  const double aperture = kinds == PickKinds::LinesOnly ? kLineOnlyAperture : 4 / box.Fbairitu;
  THitSen pick(x, y, aperture);
  const Tdrawinp& store = box.MyDraw1();
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    const Rdata& d = store.Fdata[i];
    if (d.glp >= kGroups || d.lay >= kLayers || store.FRead_Check[LayerIndex(d.glp, d.lay)] == 0) continue;
    const bool wanted = kinds == PickKinds::LinesOnly ? d.ztyp == DrSen
                        : kinds == PickKinds::Arcs    ? d.ztyp == Dren
                                                      : d.ztyp == DrSen || d.ztyp == Dren || d.ztyp == DrMozi;
    if (!wanted || pick.DistanceTo(d) > aperture) continue;
    pick.Add(d, static_cast<int32_t>(i));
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
  if (aids.CommandOperation) aids.CommandOperation(*this, name, flag);
}

bool TcadBox::CommandOperationBound(std::string_view name) const {
  return std::find(aids.CommandOperationNames.begin(), aids.CommandOperationNames.end(), name) !=
         aids.CommandOperationNames.end();
}

}  // namespace kelvo
