// Section properties of the site-area object: triangles of a cross-section, each cut into parts
// with a horizontal base, summed into the area, the centroid, the second moment, the section
// moduli, the radius of gyration and the plastic modulus, in centimetre units of real length.
#include "calc_objects/areas/area_measure.h"
#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/site_area.h"
#include "geometry/point_angle.h"
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {

namespace {

RSendata SectionSide(const Tpointdbl& a, const Tpointdbl& b) {
  RSendata s;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
  s.typ = 1;
  s.col = 5;
  return s;
}

// The crossing of the horizontal line y = axisY with the segment a-b, the segment's parameter in
// [0, 1] (its ends count); none for a side parallel to the line.
bool AxisCrossing(long double axisY, const TpointExt& a, const TpointExt& b, TpointExt& at) {
  const long double dy = b.y - a.y;
  if (std::fabs(dy) <= 1e-12) return false;
  const long double t = (axisY - a.y) / dy;
  if (t < 0 || t > 1) return false;
  at.x = a.x + t * (b.x - a.x);
  at.y = axisY;
  return true;
}

}  // namespace

void TSikichiMenobj::MeasureSectionRecord(RDanseiData& r, const std::vector<Tpointdbl>& polygon) {
  TSokuteiMenobj m;
  for (const Tpointdbl& p : polygon) m.Add(p.x, p.y, scale);
  r.Dc.x = m.Fxc2;
  r.Dc.y = m.Fyc2;
  r.DA = std::fabs(m.FMenSeki);
  r.Db = std::fabs(r.Dten1.x - r.Dten2.x) * static_cast<long double>(scale) * 0.1L;
  double fx = r.Dten3.x, fy = r.Dten3.y;
  PerpendicularFoot(r.Dten1.x, r.Dten1.y, r.Dten2.x, r.Dten2.y, r.Dten3.x, r.Dten3.y, fx, fy);
  r.Dh = std::fabs(fy - r.Dten3.y) * static_cast<long double>(scale) * 0.1L;
  r.DIx = r.Dh * r.Dh * r.Dh * r.Db / 36;
  DRui.A_total += r.DA;
  DRui.A_cx += r.DA * r.Dc.x;
  DRui.A_cy += r.DA * r.Dc.y;
  DanseiData.push_back(r);
  ++Fichi;
}

void TSikichiMenobj::AddSectionTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  const Tpointdbl p1{x1, y1}, p2{x2, y2}, p3{x3, y3};
  auto level = [](const Tpointdbl& a, const Tpointdbl& b) { return std::fabs(a.y - b.y) <= 1e-4; };
  RDanseiData r;
  if (level(p1, p2) || level(p1, p3) || level(p2, p3)) {
    if (level(p1, p2)) {
      r.Dten1 = p1, r.Dten2 = p2, r.Dten3 = p3;
    } else if (level(p1, p3)) {
      r.Dten1 = p1, r.Dten2 = p3, r.Dten3 = p2;
    } else {
      r.Dten1 = p2, r.Dten2 = p3, r.Dten3 = p1;
    }
    r.DSen1 = SectionSide(p1, p2);
    r.DSen2 = SectionSide(p1, p3);
    r.DSen3 = SectionSide(p2, p3);
    MeasureSectionRecord(r, {p1, p2, p3});
    return;
  }
  std::array<Tpointdbl, 3> v{p1, p2, p3};
  std::sort(v.begin(), v.end(), [](const Tpointdbl& a, const Tpointdbl& b) { return a.y < b.y; });
  const Tpointdbl low = v[0], mid = v[1], high = v[2];
  // The horizontal through the middle vertex meets the side from the lowest to the highest
  // vertex; their heights differ by more than the level tolerance, so the lines always cross.
  const Tpointdbl s{low.x + (mid.y - low.y) * (high.x - low.x) / (high.y - low.y), mid.y};
  RDanseiData lower;
  lower.Dten1 = mid, lower.Dten2 = s, lower.Dten3 = low;
  lower.DSen1 = SectionSide(mid, low);
  lower.DSen2 = SectionSide(low, high);
  lower.DSen3 = SectionSide(high, mid);
  MeasureSectionRecord(lower, {mid, s, low});
  RDanseiData upper;
  upper.Dten1 = mid, upper.Dten2 = s, upper.Dten3 = high;
  MeasureSectionRecord(upper, {mid, s, high});
}

void TSikichiMenobj::SumSectionRecords() {
  DRui = RDantotal{};
  for (const RDanseiData& r : DanseiData) {
    DRui.A_total += r.DA;
    DRui.A_cx += r.DA * r.Dc.x;
    DRui.A_cy += r.DA * r.Dc.y;
  }
}

long double TSikichiMenobj::PlasticPart(const RDanseiData& r, long double axisY) const {
  const long double k = scale;
  const TpointExt v1{r.Dten1.x * k, r.Dten1.y * k}, v2{r.Dten2.x * k, r.Dten2.y * k},
      v3{r.Dten3.x * k, r.Dten3.y * k};
  TpointExt i1, i2;
  // The axis is the whole horizontal line: a section far from the origin is cut as one near it.
  if (!AxisCrossing(axisY, v2, v3, i1) || !AxisCrossing(axisY, v3, v1, i2)) return -10;
  auto part = [&](std::initializer_list<TpointExt> pts, long double& area, long double& cy) {
    TSokuteiMenobj m;
    for (const TpointExt& p : pts) {
      m.Add(static_cast<double>(p.x / k), static_cast<double>(p.y / k), scale);
    }
    area = std::fabs(m.FMenSeki);
    cy = m.Fyc2;
  };
  long double a1 = 0, y1 = 0, a2 = 0, y2 = 0;
  part({v3, i2, i1}, a1, y1);
  part({v1, i2, i1, v2}, a2, y2);
  return a1 * 0.01L * std::fabs(y1 - axisY) / 10 +
         a2 * 0.01L * std::fabs(y2 - axisY) / 10;
}

void TSikichiMenobj::SectionTable() {
  // Without a record (or with nothing but flat triangles) there is no centroid: no table.
  if (DanseiData.empty() || !(DRui.A_total > 0)) return;
  const long double yBar = DRui.A_cy / DRui.A_total;
  const long double area = DRui.A_total * 0.01L;
  long double ix = 0, zpx = 0;
  long double yMin = 1e9L, yMax = -1e9L;
  for (const RDanseiData& r : DanseiData) {
    const long double d = 0.01L * std::fabs(r.Dc.y - yBar);
    ix += d * d * r.DA + r.DIx;
    const long double plastic = PlasticPart(r, yBar);
    zpx += plastic >= 0 ? plastic : r.DA * d / 10;
    for (const Tpointdbl& p : {r.Dten1, r.Dten2, r.Dten3}) {
      yMin = std::min<long double>(yMin, p.y * static_cast<long double>(scale));
      yMax = std::max<long double>(yMax, p.y * static_cast<long double>(scale));
    }
  }
  const long double gyration = std::sqrt(ix / area);
  const long double yb = std::fabs(yBar - yMin) * 0.1L;
  const long double yt = std::fabs(yBar - yMax) * 0.1L;
  const long double zx1 = yb != 0 ? ix / yb : 0;
  const long double zx2 = yt != 0 ? ix / yt : 0;
  const double h = 5;  // the section list has rows of its own height
  const double m = std::fabs(h - StyleTextHeight(TextStyle())) / 2;
  const std::array<std::pair<const char16_t*, long double>, 6> rows{{
      {u"断面二次モーメント Ix=%2.2f cm^u4", ix},
      {u"断面係数(下) Zx1=%2.2f cm^u3", zx1},
      {u"断面係数(上) Zx2=%2.2f cm^u3", zx2},
      {u"断面二次半径 ix=%2.2f cm", gyration},
      {u"断面積 A=%2.2f cm^u2", area},
      {u"塑性断面係数 Zpx=%2.2f cm^u3", zpx},
  }};
  for (size_t k = 0; k < rows.size(); ++k) {
    AddTableText(Format(QString::fromUtf16(rows[k].first), {static_cast<double>(rows[k].second)}), 8, 0,
                 -5.0 * static_cast<double>(k) + m);
  }
}

}  // namespace kelvo
