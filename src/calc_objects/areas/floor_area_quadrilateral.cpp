// Floor-area rows from four points: ordered along their outline, then a rectangle, a trapezoid
// or another quadrilateral split on its diagonal P1P3.
#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/floor_area.h"
#include "geometry/point_angle.h"

#include <array>
#include <cmath>

namespace kelvo {

namespace {

// The angle of the outline at `v` between its neighbours.
double CornerAngle(const Tpointdbl& u, const Tpointdbl& v, const Tpointdbl& w) {
  return TYukaMenobj::AngleBetween(v.x, v.y, w.x, w.y, v.x, v.y, u.x, u.y);
}

std::array<double, 4> CornerAngles(const std::array<Tpointdbl, 4>& p) {
  std::array<double, 4> a{};
  for (size_t i = 0; i < 4; ++i) a[i] = CornerAngle(p[(i + 3) % 4], p[i], p[(i + 1) % 4]);
  return a;
}

}  // namespace

Tpointdbl TYukaMenobj::MidOfLongestSide(const Tpointdbl& p1, const Tpointdbl& p2, const Tpointdbl& p3) {
  const double l12 = PointDistance(p1.x, p1.y, p2.x, p2.y);
  const double l23 = PointDistance(p2.x, p2.y, p3.x, p3.y);
  const double l13 = PointDistance(p1.x, p1.y, p3.x, p3.y);
  if (l12 >= l23 && l12 >= l13) return {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  if (l23 >= l12 && l23 >= l13) return {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  return {(p1.x + p3.x) / 2, (p1.y + p3.y) / 2};
}

Tpointdbl TYukaMenobj::MeanOfFourPoints(const Tpointdbl& p1, const Tpointdbl& p2, const Tpointdbl& p3,
                                        const Tpointdbl& p4) {
  return {(p1.x + p2.x + p3.x + p4.x) / 4, (p1.y + p2.y + p3.y + p4.y) / 4};
}

bool TYukaMenobj::OrderQuadrilateral(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3, Tpointdbl& p4) const {
  const std::array<std::array<Tpointdbl, 4>, 3> orders{{{p1, p2, p3, p4}, {p1, p3, p4, p2}, {p1, p4, p2, p3}}};
  for (const std::array<Tpointdbl, 4>& o : orders) {
    const std::array<double, 4> a = CornerAngles(o);
    const double sum = a[0] + a[1] + a[2] + a[3];
    if (sum < 359.98 || sum > 360.02) continue;
    // Four points on one line also sum to 360 (two corners of 0, two of 180) but enclose nothing.
    const double twiceArea = (o[0].x - o[2].x) * (o[1].y - o[3].y) - (o[1].x - o[3].x) * (o[0].y - o[2].y);
    if (std::fabs(twiceArea) <= 1e-12) return false;
    p2 = o[1];
    p3 = o[2];
    p4 = o[3];
    return true;
  }
  return false;
}

uint8_t TYukaMenobj::ClassifyQuadrilateral(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3, Tpointdbl& p4) {
  const std::array<double, 4> a = CornerAngles({p1, p2, p3, p4});
  bool rectangle = true;
  for (double v : a) rectangle = rectangle && v >= 89.995 && v <= 90.005;
  if (rectangle) return 0;
  // Only exactly parallel sides (snapped points) make a trapezoid.
  if (std::fabs((p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x)) <= 1e-12) {
    Heikou_ichi = 0;
    return 1;
  }
  if (std::fabs((p3.x - p2.x) * (p1.y - p4.y) - (p3.y - p2.y) * (p1.x - p4.x)) <= 1e-12) {
    Heikou_ichi = 1;
    return 1;
  }
  return 2;
}

CalcNotices TYukaMenobj::AddQuadrilateral(uint8_t YTyp, Tpointdbl p1, Tpointdbl p2, Tpointdbl p3, Tpointdbl p4) {
  // The rows expect their corners in order along a convex outline; anything else has no formula
  // the table could write, so the pick adds nothing.
  if (!OrderQuadrilateral(p1, p2, p3, p4)) return {{CalcNotice::Kind::Warning, QString::fromUtf16(kNotConvexMessage)}};
  RYukaData r;
  r.KType = YTyp;
  r.Box_Type = ClassifyQuadrilateral(p1, p2, p3, p4);
  const Tpointdbl mean = MeanOfFourPoints(p1, p2, p3, p4);
  QString area;
  if (r.Box_Type == 0) {
    r.Yokostr = SideText(p1.x, p1.y, p2.x, p2.y);
    r.Tatestr = SideText(p2.x, p2.y, p3.x, p3.y);
    const Tpointdbl c = MidOfLongestSide(p1, p2, p3);
    PlaceNumber(r, c.x, c.y, 6, 3.0, 1);
    area = AreaOfProduct(r.Yokostr.str, r.Tatestr.str);
  } else if (r.Box_Type == 1) {
    // The height from a corner of one parallel side to the line of the other, then both sides.
    const bool first = Heikou_ichi == 0;
    const Tpointdbl& apex = first ? p1 : p2;
    const Tpointdbl f = first ? FloorAreaFoot(p3, p4, p1) : FloorAreaFoot(p1, p4, p2);
    r.Yokostr = SideText(f.x, f.y, apex.x, apex.y);
    r.YaSen = MeasureLine(f.x, f.y, apex.x, apex.y);
    r.Tatestr = first ? SideText(p1.x, p1.y, p2.x, p2.y) : SideText(p2.x, p2.y, p3.x, p3.y);
    r.Tate2str = first ? SideText(p3.x, p3.y, p4.x, p4.y) : SideText(p1.x, p1.y, p4.x, p4.y);
    PlaceNumber(r, mean.x, mean.y, 1, 3.0, 1);
    area = first ? AreaOfTwoProducts(r.Yokostr.str, r.Tatestr.str, r.Tate2str.str, r.Yokostr.str, 0.5)
                 : AreaOfTrapezoid(r.Tatestr.str, r.Tate2str.str, r.Yokostr.str);
  } else {
    r.Yokostr = SideText(p1.x, p1.y, p3.x, p3.y);
    r.YaSen = MeasureLine(p1.x, p1.y, p3.x, p3.y);
    const Tpointdbl f1 = FloorAreaFoot(p1, p3, p2);
    r.Tatestr = SideText(p2.x, p2.y, f1.x, f1.y);
    r.YaSen2 = MeasureLine(p2.x, p2.y, f1.x, f1.y);
    const Tpointdbl f2 = FloorAreaFoot(p3, p1, p4);
    r.Tate2str = SideText(f2.x, f2.y, p4.x, p4.y);
    r.YaSen3 = MeasureLine(p4.x, p4.y, f2.x, f2.y);
    PlaceNumber(r, mean.x, mean.y, 1, 3.0, 1);
    area = AreaOfTwoProducts(r.Yokostr.str, r.Tatestr.str, r.Tate2str.str, r.Yokostr.str, 0.5);
  }
  FinishRow(r, area);
  return {};
}

}  // namespace kelvo
