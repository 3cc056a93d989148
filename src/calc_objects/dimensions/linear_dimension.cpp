// The linear dimension object (see the header).
#include "calc_objects/dimensions/linear_dimension.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// The foot of (qx, qy) on the line; an oblique line too short to have a direction gives the point
// itself, so a degenerate reference line measures the point where it is.
void FootOn(double x1, double y1, double x2, double y2, double qx, double qy, double& fx, double& fy) {
  // The point is preset as the result because the outcome of the call below is not checked; where
  // it writes no foot, the point itself remains.
  fx = qx;
  fy = qy;
  PerpendicularFoot(x1, y1, x2, y2, qx, qy, fx, fy);
}

}  // namespace

// Takes a copy by value, so settings changed afterwards reach a computation only through a new
// call. AtaiSen comes from the command settings, the other choices from the drawing settings.
LinearDimensionSettings LinearDimensionSettings::Of(const ProgramSettings& s) {
  LinearDimensionSettings r;
  r.dimension = s.dimension;
  r.HikinobiHan = s.drawing.HikinobiHan;
  r.AsiAki = s.drawing.AsiAki;
  r.RuisunHan = s.drawing.RuisunHan;
  r.Ruisun = s.drawing.Ruisun;
  r.AtaiSen = s.command.AtaiSen();
  return r;
}

// The paper distance times scale gives real mm, which the formatter then converts to the unit.
// Points (0, 0) and (30, 40) at scale 100 are 50 apart, so 5000 mm, or "5" with Tani 2 and no
// decimals.
QString SunValueText(double ax, double ay, double bx, double by, double scale, const DimensionSettingsRec& d) {
  return LinearDimensionValueText(std::hypot(ax - bx, ay - by) * scale, d);
}

TSunpoobj::TSunpoobj(double _ax1, double _ay1, double _ax2, double _ay2, double _ax3, double _ay3, double _ax4,
                     double _ay4, double _Kaku, double _scale, std::span<const Rmoziretu2> _MyMoziRetu,
                     uint8_t _senban, uint8_t _Tenban, uint8_t _moziban)
    : ax1(_ax1), ay1(_ay1), ax2(_ax2), ay2(_ay2), ax3(_ax3), ay3(_ay3), ax4(_ax4), ay4(_ay4), Kakudo_(_Kaku),
      scale(_scale), Str_No(_moziban), Seniro_No(_senban), Teniro_No(_Tenban) {
  // The smaller of the two counts bounds the copy: a shorter list leaves the remaining styles at
  // their defaults, a longer one is cut at 61.
  std::copy_n(_MyMoziRetu.begin(), std::min<size_t>(_MyMoziRetu.size(), kSunTextStyles), MoziRetu.begin());
}

// A style number of 61 or more falls back to style 0, which keeps the array access in range.
const Rmoziretu2& TSunpoobj::Style() const { return MoziRetu[Str_No < kSunTextStyles ? Str_No : 0]; }

void TSunpoobj::Group() {
  RSundata r;
  r.typ = kSunGroup;
  FZaSun_.push_back(r);
}

void TSunpoobj::Line(double x1, double y1, double x2, double y2, uint8_t col) {
  RSundata r;
  r.typ = kSunLine;
  r.col = col;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  FZaSun_.push_back(r);
}

// Only the first coordinate pair is set; x2 and y2 stay 0 and carry no meaning for a point.
void TSunpoobj::Point(double x, double y, uint8_t col) {
  RSundata r;
  r.typ = kSunPoint;
  r.col = col;
  r.x1 = x, r.y1 = y;
  FZaSun_.push_back(r);
}

void TSunpoobj::Text(const QString& s, double x1, double y1, double x2, double y2, double kaku) {
  RSundata r;
  r.typ = kSunText;
  r.col = Str_No;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  r.str = s;
  r.kaku = kaku;
  FZaSun_.push_back(r);
}

QString TSunpoobj::ValueText(double ax, double ay, double bx, double by, const DimensionSettingsRec& d) const {
  return SunValueText(ax, ay, bx, by, scale, d);
}

void TSunpoobj::PlaceText(double& x, double& y, const QString& text, double& x2, double& y2,
                          const DimensionSettingsRec& d) const {
  // Anchor 1 centres the text along the line, and flag 0 replaces the height offset by the gap. At
  // angle 0, a text 10 wide with gap 1 placed at (50, 20) runs from (45, 21) to (55, 21).
  PlaceTextAtAnchor(x, y, x2, y2, Kakudo_, text, 1, Style(), 0, d);
}

// The text lies on the far side of the point in the incoming direction, whether turned or not.
// With width 10 and gap 1, angle 0 starts it 1 past the point and ends it 11 past. Angle 270
// becomes 90 and the start moves back by 11, so the text begins 11 below the point and ends 1
// below it.
void TSunpoobj::PlaceTextAlong(double& x, double& y, double& angle, const QString& text, double& x2, double& y2,
                               const DimensionSettingsRec& d) const {
  const double w = DimensionTextWidth(text, Style());
  const double gap = d.Ataiaki();
  double h = -gap;
  if (angle > 135 && angle <= 315) {
    angle = WrapAngle360Once(angle - 180);
    h = w + gap;
  }
  // The offset is rotated by the angle as already turned, so the sign of h must be chosen together
  // with the turn above.
  double ox = 0, oy = 0;
  RotateOffset(angle, h, 0, 0, 0, ox, oy);
  x -= ox;
  y -= oy;
  PolarPoint(angle, w, x, y, x2, y2);
}

TSunpoobj::Points TSunpoobj::MeasuredPoints(double qx, double qy, const LinearDimensionSettings& set) const {
  Points p{};
  // P1 is found by way of a parallel to line B on the side of the measured point. If that point is
  // 30 from line B and AsiAki is 5, the parallel lies 25 away and P1 is its foot there. Otherwise
  // P1 is the foot on line A.
  if (set.HikinobiHan != 0) {
    double fx = 0, fy = 0;
    FootOn(ax3, ay3, ax4, ay4, qx, qy, fx, fy);
    const double d = std::hypot(qx - fx, qy - fy) - set.AsiAki;
    const TpointDblDbl l1 = ParallelLineNearOrFar(true, ax3, ay3, ax4, ay4, qx, qy, d);
    FootOn(l1.x1, l1.y1, l1.x2, l1.y2, qx, qy, p.x1, p.y1);
  } else {
    FootOn(ax1, ay1, ax2, ay2, qx, qy, p.x1, p.y1);
  }
  FootOn(ax3, ay3, ax4, ay4, qx, qy, p.x2, p.y2);
  // P3 lies on a parallel to line B at distance AtaiDe, on the side away from P1, so the extension
  // line runs past the dimension line.
  const TpointDblDbl l3 =
      ParallelLineNearOrFar(false, ax3, ay3, ax4, ay4, p.x1, p.y1, set.dimension.AtaiDe());
  FootOn(l3.x1, l3.y1, l3.x2, l3.y2, qx, qy, p.x3, p.y3);
  return p;
}

// Entries 0 to 3 hold the two barb ends at the previous point, 4 to 7 those at the new one. It
// reads bak_x2 and bak_y2, so it must run before Advance.
void TSunpoobj::ArrowPoints(double px, double py, std::array<double, 8>& a, bool drawn,
                            const DimensionSettingsRec& d) const {
  // Without barbs every barb ends where it starts, so the groups keep their sizes.
  a = {bak_x2, bak_y2, bak_x2, bak_y2, px, py, px, py};
  if (!drawn || d.YaNagasa() == 0) return;
  // Barbs open toward the other end of the line. From (0, 0) to (10, 0) with length 2 and angle
  // 30, the first pair ends near (1.73, 1) and (1.73, -1), the second near (8.27, 1) and (8.27,
  // -1).
  const double g = AngleOfVector(bak_x2, bak_y2, px, py);
  const double len = d.YaNagasa(), al = d.YaKakudo();
  PolarPoint(WrapAngle360Once(g + al), len, bak_x2, bak_y2, a[0], a[1]);
  PolarPoint(WrapAngle360Once(g - al), len, bak_x2, bak_y2, a[2], a[3]);
  PolarPoint(WrapAngle360Once(g + 180 - al), len, px, py, a[4], a[5]);
  PolarPoint(WrapAngle360Once(g + 180 + al), len, px, py, a[6], a[7]);
}

// Passes true whatever Tanbustori says, so the end mark setting does not affect cumulative barbs;
// only their length does.
void TSunpoobj::CumulativeArrowPoints(double px, double py, double& a3x, double& a3y, double& a4x, double& a4y,
                                      const DimensionSettingsRec& d) const {
  std::array<double, 8> a{};
  ArrowPoints(px, py, a, true, d);
  a3x = a[4], a3y = a[5], a4x = a[6], a4y = a[7];
}

// Makes the new point the previous one and must come last in a step. The first point of a chain is
// also kept in bak_xa and bak_ya, the origin that cumulative values are measured from.
void TSunpoobj::Advance(const Points& p) {
  if (count_ == 0) {
    bak_xa = p.x2, bak_ya = p.y2;
    ikaime_ = true;
  } else {
    ikaime_ = false;
  }
  bak_x1 = p.x1, bak_y1 = p.y1;
  bak_x2 = p.x2, bak_y2 = p.y2;
  ++count_;
}

void TSunpoobj::sunKeisan(double _x, double _y, const LinearDimensionSettings& set) {
  if (set.RuisunHan != 0) {
    CumulativeStep(_x, _y, set);
    return;
  }
  const Points p = MeasuredPoints(_x, _y, set);
  const DimensionSettingsRec& d = set.dimension;
  const bool dots = d.Tanbustori() == 0;
  std::array<double, 8> a{};
  // With Tanbustori neither 0 nor 1 the barbs have no length, yet the same number of line items is
  // added.
  ArrowPoints(p.x2, p.y2, a, d.Tanbustori() == 1, d);
  const auto value = [&] {
    const QString s = ValueText(bak_x2, bak_y2, p.x2, p.y2, d);
    // The text end is preset because PlaceText leaves it unwritten for an empty text.
    double x = (bak_x2 + p.x2) / 2, y = (bak_y2 + p.y2) / 2, x2 = p.x2, y2 = p.y2;
    PlaceText(x, y, s, x2, y2, d);
    Text(s, x, y, x2, y2, Kakudo_);
  };
  // The first point gives only a group marker and an extension line. The second step adds no
  // marker, so its items join that same group.
  if (count_ == 0) {
    Group();
    Line(p.x1, p.y1, p.x3, p.y3, Seniro_No);
  } else if (count_ == 1) {
    if (dots) {
      Point(bak_x2, bak_y2, Teniro_No);
    } else {
      Line(bak_x2, bak_y2, a[0], a[1], Teniro_No);
      Line(bak_x2, bak_y2, a[2], a[3], Teniro_No);
    }
    Line(bak_x2, bak_y2, p.x2, p.y2, Seniro_No);
    Line(p.x1, p.y1, p.x3, p.y3, Seniro_No);
    if (dots) {
      Point(p.x2, p.y2, Teniro_No);
    } else {
      Line(p.x2, p.y2, a[4], a[5], Teniro_No);
      Line(p.x2, p.y2, a[6], a[7], Teniro_No);
    }
    value();
  } else {
    Group();
    Line(bak_x2, bak_y2, p.x2, p.y2, Seniro_No);
    Line(p.x1, p.y1, p.x3, p.y3, Seniro_No);
    // The previous point got its dot in the step before, so only the new one is added. Barbs are
    // needed at both ends, since each section has its own pair at either end.
    if (dots) {
      Point(p.x2, p.y2, Teniro_No);
    } else {
      Line(bak_x2, bak_y2, a[0], a[1], Teniro_No);
      Line(bak_x2, bak_y2, a[2], a[3], Teniro_No);
      Line(p.x2, p.y2, a[4], a[5], Teniro_No);
      Line(p.x2, p.y2, a[6], a[7], Teniro_No);
    }
    value();
  }
  Advance(p);
}

void TSunpoobj::CumulativeStep(double x, double y, const LinearDimensionSettings& set) {
  const Points p = MeasuredPoints(x, y, set);
  const bool valuesOnly = set.Ruisun == 1;
  // Value-only mode keeps every line and point as a line item of no length at the origin, so a
  // group holds as many items in both modes.
  const auto line = [&](double x1, double y1, double x2, double y2, uint8_t col) {
    if (valuesOnly) Line(0, 0, 0, 0, col);
    else Line(x1, y1, x2, y2, col);
  };
  std::array<double, 8> a{};
  CumulativeArrowPoints(p.x2, p.y2, a[4], a[5], a[6], a[7], set.dimension);
  if (count_ == 0) {
    Group();
    line(p.x1, p.y1, p.x3, p.y3, Seniro_No);
  } else {
    // The origin gets its mark only here, once a second point exists, and this step continues the
    // first point's group.
    if (count_ == 1) {
      if (valuesOnly) Line(0, 0, 0, 0, Seniro_No);
      else Point(bak_x2, bak_y2, Teniro_No);
    } else {
      Group();
    }
    line(bak_x2, bak_y2, p.x2, p.y2, Seniro_No);
    line(p.x1, p.y1, p.x3, p.y3, Seniro_No);
    line(p.x2, p.y2, a[4], a[5], Teniro_No);
    line(p.x2, p.y2, a[6], a[7], Teniro_No);
    // Measured from the chain's origin, not the previous point. Points at 0, 30 and 50 along line
    // B at scale 100 give 3000 and 5000 mm, where chained dimensions give 3000 and 2000.
    const QString s = ValueText(bak_xa, bak_ya, p.x2, p.y2, set.dimension);
    // The text follows the extension line outward; when P1 and P3 practically coincide there is no
    // direction, and the dimension angle is used.
    double angle = std::hypot(p.x3 - p.x1, p.y3 - p.y1) >= 1e-5 ? AngleOfVector(p.x1, p.y1, p.x3, p.y3) : Kakudo_;
    double tx = p.x2, ty = p.y2, tx2 = p.x2, ty2 = p.y2;
    PlaceTextAlong(tx, ty, angle, s, tx2, ty2, set.dimension);
    Text(s, tx, ty, tx2, ty2, angle);
  }
  Advance(p);
}

void TSunpoobj::cls(double _x, double _y, const LinearDimensionSettings& set) {
  clear();
  sunKeisan(_x, _y, set);
}

void TSunpoobj::clear() {
  FZaSun_.clear();
  // A zero count is enough to restart a chain: the next Advance overwrites the stored points and
  // the origin.
  count_ = 0;
}

void TSunpoobj::Sunpouchi(double _x1, double _y1, double _x2, double _y2, const LinearDimensionSettings& set) {
  const DimensionSettingsRec& d = set.dimension;
  // This replaces the angle given at construction, and PlaceText below reads it, so it must be set
  // first. The new angle stays in the object afterwards.
  Kakudo_ = AngleOfVector(_x1, _y1, _x2, _y2);
  Group();
  if (set.AtaiSen != 0) {
    Line(_x1, _y1, _x2, _y2, Seniro_No);
    if (d.Tanbustori() == 0) {
      Point(_x1, _y1, Teniro_No);
      Point(_x2, _y2, Teniro_No);
    } else {
      // The barbs of this dimension are drawn in the line colour.
      double g[8] = {_x1, _y1, _x1, _y1, _x2, _y2, _x2, _y2};
      // Same geometry as ArrowPoints, but worked out from the two given points, because the stored
      // previous point plays no part here. When the condition fails, the preset ends leave barbs
      // of no length.
      if (d.YaNagasa() != 0 && d.Tanbustori() == 1) {
        const double len = d.YaNagasa(), al = d.YaKakudo(), k = Kakudo_;
        PolarPoint(WrapAngle360Once(k + al), len, _x1, _y1, g[0], g[1]);
        PolarPoint(WrapAngle360Once(k - al), len, _x1, _y1, g[2], g[3]);
        PolarPoint(WrapAngle360Once(k + 180 - al), len, _x2, _y2, g[4], g[5]);
        PolarPoint(WrapAngle360Once(k + 180 + al), len, _x2, _y2, g[6], g[7]);
      }
      Line(_x1, _y1, g[0], g[1], Seniro_No);
      Line(_x1, _y1, g[2], g[3], Seniro_No);
      Line(_x2, _y2, g[4], g[5], Seniro_No);
      Line(_x2, _y2, g[6], g[7], Seniro_No);
    }
  }
  const QString s = ValueText(_x1, _y1, _x2, _y2, d);
  double x = (_x1 + _x2) / 2, y = (_y1 + _y2) / 2, x2 = _x2, y2 = _y2;
  PlaceText(x, y, s, x2, y2, d);
  Text(s, x, y, x2, y2, Kakudo_);
  // The chain's count and stored points are left as they were; only the first-point flag is
  // dropped.
  ikaime_ = false;
}

}  // namespace kelvo
