/*
 * Turns picked figures into floor-area rows and holds the formatting, text placement and row
 * bookkeeping that the triangle, quadrilateral and circle rows share. A row is built in a fixed
 * order: its dimension texts are made first, then its number and mark, then its area from those
 * same texts, and FinishRow stores it. Kakudo carries the current text angle between these steps,
 * so it must be set before a text is placed. Fichi counts the stored rows and also drives the
 * numbering, so it has to stay in step with FYukaData.
 */
#include "calc_objects/areas/floor_area.h"

#include "calc_objects/areas/area_table_format.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo {

Tpointdbl FloorAreaFoot(const Tpointdbl& a, const Tpointdbl& b, const Tpointdbl& p) {
  // A line whose ends nearly coincide has no direction to drop a perpendicular on: its end A
  // stands for the whole line.
  Tpointdbl f = a;
  PerpendicularFoot(a.x, a.y, b.x, b.y, p.x, p.y, f.x, f.y);
  return f;
}

TYukaMenobj::TYukaMenobj(uint8_t _Grp, uint8_t _Lay, double _scale,
                         const std::vector<Rmoziretu2>& styles, uint8_t /*_moziban*/,
                         uint8_t /*_mozibanF*/, const RFirstData22Rec& settings)
    : scale(_scale), MyGrp(_Grp), MyLay(_Lay), Syoki_ban(settings.SMen_Ban), Settings(settings) {
  // Copies no more than MoziRetu can hold; a shorter list leaves the remaining entries at their
  // defaults.
  std::copy_n(styles.begin(), std::min(styles.size(), MoziRetu.size()), MoziRetu.begin());
  // A style number from the settings file beyond the 61 styles would index past them.
  FStr_No = Str_No2 = TableTextStyle(settings.str_no);
}

// ---- numbers as shown

// Rounding and number texts are the shared area-table rules, by the settings' mode and digits.
QString TYukaMenobj::FormatLength(double l) const {
  return FormatPaperLength(l, scale, Settings.Sikichi_tani, Settings.Sikichi_hyouziketa,
                           Settings.kiri_age);
}

QString TYukaMenobj::FormatSideLength(double x1, double y1, double x2, double y2) const {
  return FormatLength(PointDistance(x1, y1, x2, y2));
}

QString TYukaMenobj::FormatArea(double a) const {
  return FormatRoundedArea(a, Settings.Sikichi_hyouziketa, Settings.kiri_age);
}

// Every area is computed from the texts as shown, so the written formula gives the subtotal.
QString TYukaMenobj::AreaOfProduct(const QString& a, const QString& b) const {
  return FormatArea(ShownNumber(a) * ShownNumber(b));
}

QString TYukaMenobj::AreaOfProductTimes(const QString& a, const QString& b, double k) const {
  return FormatArea(ShownNumber(a) * ShownNumber(b) * k);
}

QString TYukaMenobj::AreaOfSquare(const QString& a, double k) const {
  const double v = ShownNumber(a);
  return FormatArea(v * v * k);
}

QString TYukaMenobj::AreaOfTwoProducts(const QString& a, const QString& b, const QString& c,
                                       const QString& d, double k) const {
  // The factor is applied to the unrounded sum, so rounding happens once, on the final area.
  return FormatArea(k * (ShownNumber(a) * ShownNumber(b) + ShownNumber(c) * ShownNumber(d)));
}

QString TYukaMenobj::AreaOfTrapezoid(const QString& a, const QString& b, const QString& h) const {
  return FormatArea((ShownNumber(a) + ShownNumber(b)) * ShownNumber(h) * 0.5);
}

QString TYukaMenobj::AreaOfSegment(const QString& c, const QString& h, const QString& angle,
                                   const QString& r) const {
  QString a = angle;
  // The angle arrives as shown, with its degree sign, which is dropped from a copy so that the
  // row's own text keeps it.
  a.remove(QChar(u'°'));
  const double radius = ShownNumber(r);
  // Sector less triangle: c is the chord and h its distance from the centre. With r 2, angle 90, c
  // 2.83 and h 1.41 this is 3.14 - 1.99515 = 1.14485 before rounding.
  return FormatArea(radius * radius * 3.14 * ShownNumber(a) / 360 - ShownNumber(c) * ShownNumber(h) * 0.5);
}

double TYukaMenobj::AngleBetween(double ax, double ay, double bx, double by, double cx, double cy,
                                 double dx, double dy) {
  double a1 = std::atan2(by - ay, bx - ax) * kRadToDeg;
  if (a1 < 0) a1 += 360;
  double a2 = std::atan2(dy - cy, dx - cx) * kRadToDeg;
  if (a2 < 0) a2 += 360;
  const double d = std::fabs(a1 - a2);
  // Takes the shorter way round: directions of 350 and 10 degrees differ by 340, and |340 - 360|
  // gives 20.
  return std::min(d, std::fabs(d - 360));
}

// ---- texts

void TYukaMenobj::PlaceText(Rmoziko& m, double x, double y, int32_t anchor) const {
  // The namespace is spelled out because the member of the same name hides the free function here.
  const PlacedText t = kelvo::PlaceText(m.str, TextStyle(), Kakudo, x, y, anchor);
  m.mx1 = t.x1, m.my1 = t.y1, m.mx2 = t.x2, m.my2 = t.y2;
}

Rmoziko TYukaMenobj::DimensionText(const QString& text, double px, double py, double qx, double qy,
                                   double angle) {
  Rmoziko m;
  m.str = text;
  m.No = FStr_No;
  // Must precede PlaceText, which reads the angle from Kakudo and not from m.
  Kakudo = angle;
  m.kakudo = Kakudo;
  PlaceText(m, (px + qx) / 2, (py + qy) / 2, 1);
  return m;
}

// The order of the ends matters: swapping P and Q keeps the length but turns the text by 180
// degrees.
Rmoziko TYukaMenobj::SideText(double px, double py, double qx, double qy) {
  double a = std::atan2(qy - py, qx - px) * kRadToDeg;
  if (a < 0) a += 360;
  return DimensionText(FormatSideLength(px, py, qx, qy), px, py, qx, qy, a);
}

RSendata TYukaMenobj::MeasureLine(double x1, double y1, double x2, double y2) const {
  RSendata s;
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  s.typ = Settings.SYa_Typ;
  return s;
}

void TYukaMenobj::PlaceNumber(RYukaData& r, double x, double y, int32_t anchor, double markRadius,
                              double flattening) {
  // Uses Fichi before FinishRow raises it: with Syoki_ban 1 and two rows stored, this row gets 3.
  // The sum is widened to 64 bits so that a large start number cannot overflow.
  r.Fugostr.str = QString::number(static_cast<int64_t>(Fichi) + Syoki_ban);
  r.Fugostr.No = FStr_No;
  // The number stays level whatever angle the last dimension text left in Kakudo.
  Kakudo = 0;
  r.Fugostr.kakudo = 0;
  PlaceText(r.Fugostr, x, y, anchor);
  r.FugoEn.x = (r.Fugostr.mx1 + r.Fugostr.mx2) / 2;
  r.FugoEn.y = r.Fugostr.my1 + StyleTextHeight(TextStyle()) / 2;
  r.FugoEn.r = markRadius;
  r.FugoEn.henpei = flattening;
}

void TYukaMenobj::FinishRow(RYukaData& r, const QString& area) {
  r.syoukei = area;
  // The row is moved from here, so callers must not read r afterwards; the area text has to be
  // worked out before the call.
  FYukaData.push_back(std::move(r));
  ++Fichi;
  Kakudo = 0;
}

// ---- rows

CalcNotices TYukaMenobj::Add(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3,
                             double _x4, double _y4, uint8_t YTyp) {
  if (YTyp == kYukaQuadrilateral) return AddQuadrilateral(YTyp, {_x1, _y1}, {_x2, _y2}, {_x3, _y3}, {_x4, _y4});
  if (YTyp == kYukaTriangle) AddTriangle(_x1, _y1, _x2, _y2, _x3, _y3);
  return {};
}

void TYukaMenobj::Back() {
  // With no rows the count stays at 0 and the resize changes nothing.
  if (Fichi > 0) --Fichi;
  FYukaData.resize(static_cast<size_t>(Fichi));
}

// ---- triangles

void TYukaMenobj::OrderRightTriangle(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3) const {
  const double l12 = PointDistance(p1.x, p1.y, p2.x, p2.y);
  const double l23 = PointDistance(p2.x, p2.y, p3.x, p3.y);
  const double l13 = PointDistance(p1.x, p1.y, p3.x, p3.y);
  // The right angle faces the longest side; it goes to P2 so that P1P2 and P2P3 are the legs.
  if (l12 >= l23 && l12 >= l13) {
    // P1P2 is the longest side, so the right angle is at P3.
    std::swap(p2, p3);
  } else if (l23 > l12 && l23 > l13) {
    // P2P3 is the longest side, so the right angle is at P1.
    std::swap(p1, p2);
  }
}

// Makes the longest side the base P1P2, so that the foot of the height from P3 falls within it. If
// P2P3 and P1P3 tie for longest, nothing moves, and the foot is then the middle of P1P2.
void TYukaMenobj::OrderTriangleBase(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3) const {
  const double l12 = PointDistance(p1.x, p1.y, p2.x, p2.y);
  const double l23 = PointDistance(p2.x, p2.y, p3.x, p3.y);
  const double l13 = PointDistance(p1.x, p1.y, p3.x, p3.y);
  if (l23 > l12 && l23 > l13) {
    const Tpointdbl old1 = p1;
    p1 = p2;
    p2 = p3;
    p3 = old1;
  } else if (l13 > l12 && l13 > l23) {
    std::swap(p2, p3);
  }
}

bool TYukaMenobj::OrderTriangle(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3) const {
  const double angles[] = {AngleBetween(p1.x, p1.y, p2.x, p2.y, p1.x, p1.y, p3.x, p3.y),
                           AngleBetween(p2.x, p2.y, p3.x, p3.y, p2.x, p2.y, p1.x, p1.y),
                           AngleBetween(p3.x, p3.y, p1.x, p1.y, p3.x, p3.y, p2.x, p2.y)};
  const bool right = std::any_of(std::begin(angles), std::end(angles),
                                 [](double a) { return a >= 89.999 && a <= 90.001; });
  if (right) {
    OrderRightTriangle(p1, p2, p3);
  } else {
    OrderTriangleBase(p1, p2, p3);
  }
  return right;
}

void TYukaMenobj::AddTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  RYukaData r;
  r.KType = kYukaTriangle;
  Tpointdbl p1{x1, y1}, p2{x2, y2}, p3{x3, y3};
  // Reorders the points before any text is made, since what follows takes P1P2 as base and P3 as
  // apex. Corners (0,0), (4,0), (0,3) become (4,0), (0,0), (0,3): legs 4 and 3, area 4 * 3 * 0.5 =
  // 6 if shown at those lengths.
  const bool right = OrderTriangle(p1, p2, p3);
  r.Yokostr = SideText(p1.x, p1.y, p2.x, p2.y);
  if (right) {
    r.Tatestr = SideText(p2.x, p2.y, p3.x, p3.y);
  } else {
    // Without a right angle the height is not a side of the figure, so it gets a measure line of
    // its own.
    const Tpointdbl f = FloorAreaFoot(p1, p2, p3);
    r.Tatestr = SideText(f.x, f.y, p3.x, p3.y);
    r.YaSen = MeasureLine(f.x, f.y, p3.x, p3.y);
  }
  PlaceNumber(r, (p1.x + p2.x + p3.x) / 3, (p1.y + p2.y + p3.y) / 3, 1, StyleTextHeight(TextStyle()),
              0.7);
  FinishRow(r, AreaOfProductTimes(r.Yokostr.str, r.Tatestr.str, 0.5));
}

}  // namespace kelvo
