// Floor-area rows from a circle or arc element: a whole circle, a segment (a sector of less than a
// half circle less its triangle) or a half circle. Larger arcs are refused. The circle factor is
// 3.14, as the written formula says.
#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/floor_area.h"
#include "geometry/point_angle.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {

namespace {

// The point at distance d from c in direction phi (degrees, not wrapped); exact on the axes.
Tpointdbl PointAt(const Tpointdbl& c, double d, double phi) {
  auto near = [phi](double a) { return std::fabs(phi - a) <= 0.001; };
  if (near(0) || near(360)) return {c.x + d, c.y};
  if (near(90)) return {c.x, c.y + d};
  if (near(180)) return {c.x - d, c.y};
  if (near(270)) return {c.x, c.y - d};
  return {c.x + d * std::cos(phi * kDegToRad), c.y + d * std::sin(phi * kDegToRad)};
}

double Direction(const Tpointdbl& from, const Tpointdbl& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
  if (a < 0) a += 360;
  return a;
}

}  // namespace

double TYukaMenobj::ArcSweep(double start, double end) {
  return end >= start ? end - start : end + 360 - start;
}

CalcNotices TYukaMenobj::EnAdd(double _x1, double _y1, Rdata _EnRdata, uint8_t YTyp) {
  if (_EnRdata.ztyp != Dren || YTyp != kYukaCircle) return {};
  const double s = ArcSweep(_EnRdata.kaisikaku, _EnRdata.syurokaku);
  const Tpointdbl c{_EnRdata.ex1, _EnRdata.ey1};
  // The flattening is not read: an ellipse counts as the circle of its radius r.
  const double radius = _EnRdata.r;
  const double start = _EnRdata.kaisikaku + _EnRdata.katamuki;
  const double end = _EnRdata.syurokaku + _EnRdata.katamuki;
  RYukaData r;
  r.KType = YTyp;
  if ((s >= -0.01 && s <= 0.01) || (s >= 359.99 && s <= 360.01)) {
    r.Box_Type = 0;
    AddWholeCircle(r, c, radius, _x1, _y1);
  } else if (s > 0.01 && s <= 179.99) {
    r.Box_Type = 1;
    AddSegment(r, c, radius, start, end, s);
  } else if (s > 179.99 && s <= 180.01) {
    r.Box_Type = 2;
    AddHalfCircle(r, c, radius, start, end);
  } else {
    return {{CalcNotice::Kind::Warning, QString::fromUtf16(kLargeArcMessage)}};
  }
  return {};
}

void TYukaMenobj::AddWholeCircle(RYukaData& r, const Tpointdbl& c, double radius, double px, double py) {
  const double theta = Direction(c, {px, py});
  const Tpointdbl q = PointAt(c, radius, theta);
  r.Yokostr = DimensionText(FormatLength(radius), c.x, c.y, q.x, q.y, theta);
  r.YaSen = MeasureLine(c.x, c.y, q.x, q.y);
  PlaceNumber(r, c.x, c.y, 1, 3.0, 1);
  FinishRow(r, AreaOfSquare(r.Yokostr.str, 3.14));
}

void TYukaMenobj::AddSegment(RYukaData& r, const Tpointdbl& c, double radius, double start, double end,
                             double sweep) {
  const Tpointdbl s = PointAt(c, radius, start);
  const Tpointdbl e = PointAt(c, radius, end);
  r.Yokostr = SideText(e.x, e.y, s.x, s.y);
  r.Tate2str = DimensionText(FormatLength(radius), c.x, c.y, e.x, e.y, end);
  r.YaSen = MeasureLine(c.x, c.y, s.x, s.y);
  r.YaSen2 = MeasureLine(c.x, c.y, e.x, e.y);
  r.YaSen3 = MeasureLine(e.x, e.y, s.x, s.y);
  const Tpointdbl f = FloorAreaFoot(s, e, c);
  r.Tatestr = SideText(f.x, f.y, c.x, c.y);
  r.YaSen4 = MeasureLine(c.x, c.y, f.x, f.y);
  r.Ekakustr.No = FStr_No;
  r.Ekakustr.str = FormatF(sweep, 2, 3) + QChar(u'°');
  Kakudo = 0;
  r.Ekakustr.kakudo = 0;
  PlaceText(r.Ekakustr, c.x, c.y - 1.5 * StyleTextHeight(TextStyle()), 1);
  // Midway between the chord and the arc.
  const double cf = PointDistance(c.x, c.y, f.x, f.y);
  const Tpointdbl g = PointAt(c, cf + (radius - cf) / 2, Direction(c, f));
  PlaceNumber(r, g.x, g.y, 1, 3.0, 1);
  FinishRow(r, AreaOfSegment(r.Yokostr.str, r.Tatestr.str, r.Ekakustr.str, r.Tate2str.str));
}

void TYukaMenobj::AddHalfCircle(RYukaData& r, const Tpointdbl& c, double radius, double start, double end) {
  const Tpointdbl s = PointAt(c, radius, start);
  const Tpointdbl e = PointAt(c, radius, end);
  const Tpointdbl m = PointAt(c, radius, start + 90);
  r.Yokostr = DimensionText(FormatLength(radius), e.x, e.y, c.x, c.y, Direction(e, c));
  r.YaSen = MeasureLine(e.x, e.y, s.x, s.y);
  PlaceNumber(r, (m.x + c.x) / 2, (m.y + c.y) / 2, 1, 3.0, 1);
  FinishRow(r, AreaOfSquare(r.Yokostr.str, 1.57));
}

}  // namespace kelvo
