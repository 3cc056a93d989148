#include "calc_objects/areas/area_measure.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Direction in degrees from the arc's centre to (x, y), in [0, 360).
double DirectionFromCentre(const Rdata& arc, double x, double y) {
  double a = std::atan2(y - arc.ey1, x - arc.ex1) * kRadToDeg;
  if (a < 0) a += 360;
  return WrapAngle360Once(a);
}

}  // namespace

std::vector<TSokuteiMenobj::RZaData> TSokuteiMenobj::WorkingList(int32_t count) const {
  std::vector<RZaData> w(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    w[static_cast<size_t>(i)] = {Scaled(FMyMenData[static_cast<size_t>(i)].x),
                                 Scaled(FMyMenData[static_cast<size_t>(i)].y)};
  }
  return w;
}

void TSokuteiMenobj::Add(double _x, double _y, double _scale) {
  RHachiData v;
  v.x = _x;
  v.y = _y;
  v.tunagi = true;
  FMyMenData.resize(static_cast<size_t>(Fichi));
  FMyMenData.push_back(v);
  if (Entocyu && Fichi > 0) {
    AddArcSide();
    Entocyu = false;
    FScale = _scale;
    const auto w = WorkingList(Fichi);
    ComputeTotals(w);
    FGentenx = w[0].x;
    FGenteny = w[0].y;
    return;
  }
  // An arc side needs its near end; without a vertex the pick is a plain first vertex.
  Entocyu = false;
  FScale = _scale;
  const auto w = WorkingList(Fichi + 1);
  Fxd = w.back().x - w[0].x;
  Fyd = w.back().y - w[0].y;
  ComputeTotals(w);
  RHachiData& added = FMyMenData[static_cast<size_t>(Fichi)];
  if (Fichi == 0) {
    added.L = 0;
    added.total_L = 0;
  } else {
    added.L = mae_nagasa / 100;
    added.total_L = FNagasa / 100;
  }
  ++Fichi;
  FGentenx = w[0].x;
  FGenteny = w[0].y;
}

void TSokuteiMenobj::EnAdd(double _x, double _y, const Rdata& _Mydata) {
  // The arc side starts at the previous vertex; before the first one there is none to start it.
  if (_Mydata.ztyp != Dren || Fichi == 0) return;
  Entocyu = true;
  ENDdata = _Mydata;
  En_tocyukaku = DirectionFromCentre(_Mydata, _x, _y);
}

void TSokuteiMenobj::AddArcSide() {
  const RHachiData prev = FMyMenData[static_cast<size_t>(Fichi - 1)];
  const RHachiData far = FMyMenData[static_cast<size_t>(Fichi)];
  const double a1 = DirectionFromCentre(ENDdata, prev.x, prev.y);
  const double a2 = DirectionFromCentre(ENDdata, far.x, far.y);
  const double t = En_tocyukaku;
  double start = ENDdata.kaisikaku, end = ENDdata.syurokaku;
  if (a2 > a1 && a1 < t && t < a2) {
    start = a1, end = a2;
  } else if (a2 > a1 && ((a2 < t && t <= 360) || (0 <= t && t < a1))) {
    start = a2, end = a1;
  } else if (a2 <= a1 && std::fabs(a1 - a2) < 0.000001) {
    start = a1, end = a1;
  } else if (a2 < a1 && ((a1 < t && t < 360) || (0 < t && t < a2))) {
    start = a1, end = a2;
  } else if (a2 < a1 && a2 < t && t < a1) {
    start = a2, end = a1;
  }
  ENDdata.kaisikaku = start;
  ENDdata.syurokaku = end;
  const auto pts = ArcSidePoints(ENDdata.ex1, ENDdata.ey1, ENDdata.r, ENDdata.henpei, start, end,
                                 ENDdata.katamuki);
  const double dFirst = PointDistance(prev.x, prev.y, pts.front().x, pts.front().y);
  const double dLast = PointDistance(prev.x, prev.y, pts.back().x, pts.back().y);
  FMyMenData.resize(static_cast<size_t>(Fichi));
  for (int32_t i = 0; i < kArcSidePoints; ++i) {
    const Tpointdbl& p = dLast > dFirst ? pts[static_cast<size_t>(i)]
                                        : pts[static_cast<size_t>(kArcSidePoints - 1 - i)];
    RHachiData v;
    v.x = p.x;
    v.y = p.y;
    v.tunagi = true;
    v.Entunagi = true;
    FMyMenData.push_back(v);
    ++Fichi;
  }
}

std::vector<Tpointdbl> TSokuteiMenobj::ArcSidePoints(double cx, double cy, double r, double flattening,
                                                     double start, double end, double tilt) {
  constexpr int32_t kSegments = kArcSidePoints - 1;
  const double span = end > start ? end - start : end + 360 - start;
  double step = span / kSegments;
  double first = start;
  if (span == 0) {
    step = 360.0 / kSegments;
    first = 0;
  }
  std::vector<Tpointdbl> pts(static_cast<size_t>(kArcSidePoints));
  for (int32_t i = 0; i <= kSegments; ++i) {
    Tpointdbl& p = pts[static_cast<size_t>(i)];
    EllipsePointAtAngle(first + i * step, tilt, r, r * flattening, cx, cy, p.x, p.y);
  }
  return pts;
}

void TSokuteiMenobj::ComputeTotals(const std::vector<RZaData>& w) {
  FNagasa = 0;
  const size_t m = w.size();
  if (m < 2) {
    Fxc = Fyc = FMenSeki = FTgx = FTgy = 0;
    return;
  }
  double sumA = 0, sumGx = 0, sumGy = 0;
  auto terms = [](const RZaData& p, const RZaData& q, double& a, double& gx, double& gy) {
    a = (q.x * p.y - p.x * q.y) * 0.5;
    gx = ((q.y - p.y) * (1.0 / 3.0) * (2 * p.y + q.y) + p.y * p.y) * ((q.x - p.x) * 0.5);
    gy = ((q.x - p.x) * (1.0 / 3.0) * (2 * p.x + q.x) + p.x * p.x) * ((q.y - p.y) * (-0.5));
  };
  for (size_t k = 0; k + 1 < m; ++k) {
    double a = 0, gx = 0, gy = 0;
    terms(w[k], w[k + 1], a, gx, gy);
    FBuMenSeki = a;
    Fbugx = gx;
    Fbugy = gy;
    sumA += a;
    sumGx += gx;
    sumGy += gy;
    mae_nagasa = FNagasa;
    FNagasa += PointDistance(w[k].x, w[k].y, w[k + 1].x, w[k + 1].y);
  }
  double a = 0, gx = 0, gy = 0;
  terms(w[m - 1], w[0], a, gx, gy);
  sumA += a;
  sumGx += gx;
  sumGy += gy;
  // The sums always describe the outline as it now stands; an outline of no net area (collinear,
  // or crossing itself) has no centroid and shows it at its first vertex rather than keeping the
  // values of a shorter outline.
  FMenSeki = sumA;
  FTgx = sumGx;
  FTgy = sumGy;
  Fxc = sumA == 0 ? 0 : sumGy / sumA - w[0].x;
  Fyc = sumA == 0 ? 0 : sumGx / sumA - w[0].y;
  Fxc2 = w[0].x + Fxc;
  Fyc2 = w[0].y + Fyc;
}

void TSokuteiMenobj::Back() {
  if (Fichi == 0) {
    Clear();
    return;
  }
  if (FMyMenData[static_cast<size_t>(Fichi - 1)].Entunagi) {
    // Only the last arc side goes: two adjacent arc sides are two steps.
    int32_t removed = 0;
    while (Fichi > 0 && removed < kArcSidePoints && FMyMenData[static_cast<size_t>(Fichi - 1)].Entunagi) {
      --Fichi;
      ++removed;
    }
  } else {
    --Fichi;
  }
  FMyMenData.resize(static_cast<size_t>(Fichi));
  ComputeTotals(WorkingList(Fichi));
}

void TSokuteiMenobj::Clear() {
  FMyMenData.clear();
  Fichi = 0;
}

}  // namespace kelvo
