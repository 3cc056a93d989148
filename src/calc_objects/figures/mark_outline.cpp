// The outline of a fitting mark (circle, ellipse or regular polygon with its dividing lines and
// ticks), built by the RC section engine for the mark kinds of the figure generator.
#include "calc_objects/figures/rc_sections.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

namespace {

// Half lengths of the dividing lines of a polygon, as fractions of half the height: f for the
// line through the centre (type 0), g for the lines at a third of the height (type 4).
struct DividerFractions {
  double f, g;
};

DividerFractions DividersOf(uint8_t n) {
  switch (n) {
    case 3: return {0.5193, 0.5193};
    case 4: return {0.6363, 0.54};
    case 5: return {0.7659, 0.72};
    case 6: return {0.9, 0.78};
    case 7:
    case 8: return {0.8316, 0.81};
    case 9: return {0.6363, 0.54};
    default: return {1, 0.81};
  }
}

// Distances from the centre to a polygon's outline along the axes, as fractions of half the
// height: left and right (a = b), bottom (c) and top (d). Corner counts without a table have no
// ticks to place and keep them at the centre.
struct TickFractions {
  double a, c, d;
};

TickFractions TicksOf(uint8_t n) {
  switch (n) {
    case 3: return {0.577, 0.5, 1};
    case 4: return {0.707, 0.707, 0.707};
    case 5: return {0.851, 0.809, 1};
    case 6: return {1, 0.866, 0.866};
    case 7: return {0.924, 0.901, 1};
    case 8: return {0.924, 0.924, 0.924};
    case 9: return {1, 1, 1};
    default: return {0, 0, 0};
  }
}

}  // namespace

void TRCDanmenobj::MarkPolygon(double cx, double cy, const RFirstData5Rec& set) {
  uint32_t m = set.Fugo_Takaku;
  double s = 0;
  if (m == 9) {
    m = 4;
    s = 45;
  }
  if (m == 0) return;
  // The height with its sign: a negative height turns the polygon over.
  const double R = set.Fugo_Takasa / 2;
  const double step = 360.0 / m;
  const double first = WrapAngle360Once(s + 270 - step / 2);
  const Tpointdbl centre{cx, cy};
  // Corners on the axes come out exact (no trigonometry), so that the top of a triangle and
  // the sides of a square meet the ticks and texts exactly.
  auto corner = [&](uint32_t i) { return PointOnCircleAt(WrapAngle360Once(i * step + first), centre, R); };
  const Tpointdbl p0 = corner(0);
  Tpointdbl a = p0;
  RcData.reserve(RcData.size() + m);
  for (uint32_t i = 0; i < m; ++i) {
    const Tpointdbl b = i + 1 < m ? corner(i + 1) : p0;
    Rdata e;
    e.ztyp = DrSen;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
    RcData.push_back(e);
    ++kazu;
    a = b;
  }
}

void TRCDanmenobj::MarkFrame(uint8_t type, double cx, double cy, const RFirstData5Rec& set) {
  RcData.clear();
  kazu = -1;
  if (type > 4) return;
  const double W = set.Fugo_Haba;
  const double H = set.Fugo_Takasa;
  const double k = std::fabs(H / W);
  // A zero width has no flattening: no outline at all rather than an ellipse of infinite height.
  if (W == 0 || !std::isfinite(k)) return;
  const double hw = std::fabs(W / 2);
  const double hh = std::fabs(H / 2);
  const double L1 = set.Fugo_L1, L2 = set.Fugo_L2;
  const double l1 = std::fabs(L1 * 0.5);
  const double l2 = std::fabs(L2 * 0.5);
  const uint8_t n = set.Fugo_Takaku;

  auto line = [&](double x1, double y1, double x2, double y2) {
    Rdata e;
    e.ztyp = DrSen;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    RcData.push_back(e);
    ++kazu;
  };
  auto ellipse = [&] {
    Rdata e;
    e.ztyp = Dren;
    e.ex1 = cx, e.ey1 = cy;
    e.r = hw;
    e.henpei = k;
    RcData.push_back(e);
    ++kazu;
  };

  if (type == 3) {
    // The bar with legs has no outline, whatever the corners.
    line(cx - hw / 2, cy, cx + hw / 2, cy);
    line(cx - hw / 2, cy, cx - hw / 2, cy - hh);
    line(cx + hw / 2, cy, cx + hw / 2, cy - hh);
    return;
  }

  if (n == 0) {
    switch (type) {
      case 0:
        line(cx - 0.9 * hw, cy, cx + 0.9 * hw, cy);
        ellipse();
        break;
      case 1:
        ellipse();
        break;
      case 2:
        if (L1 > 0 || L2 > 0) {
          // Across the outline; the bottom tick reaches l1 outward.
          line(cx - hw - l2, cy, cx - hw + l2, cy);
          line(cx + hw - l2, cy, cx + hw + l2, cy);
          line(cx, cy + hh - l2, cx, cy + hh + l2);
          line(cx, cy - hh - l1, cx, cy - hh + l2);
        } else {
          // Negative lengths put the ticks outside the outline.
          line(cx - hw + L2, cy, cx - hw, cy);
          line(cx + hw, cy, cx + hw - L2, cy);
          line(cx, cy + hh, cx, cy + hh - L2);
          line(cx, cy - hh + L1, cx, cy - hh);
        }
        ellipse();
        break;
      case 4:
        line(cx - 0.9 * hw, cy + hh / 3, cx + 0.9 * hw, cy + hh / 3);
        line(cx - 0.9 * hw, cy - hh / 3, cx + 0.9 * hw, cy - hh / 3);
        ellipse();
        break;
    }
    return;
  }

  MarkPolygon(cx, cy, set);
  const DividerFractions fg = DividersOf(n);
  switch (type) {
    case 0:
      line(cx - fg.f * hh, cy, cx + fg.f * hh, cy);
      break;
    case 2: {
      // Ticks on a polygon always cross the outline.
      const TickFractions t = TicksOf(n);
      const double a = t.a * hh, c = t.c * hh, d = t.d * hh;
      line(cx - a - l2, cy, cx - a + l2, cy);
      line(cx + a - l2, cy, cx + a + l2, cy);
      line(cx, cy - c - l1, cx, cy - c + l2);
      line(cx, cy + d - l2, cx, cy + d + l2);
      break;
    }
    case 4:
      line(cx - fg.g * hh, cy + hh / 3, cx + fg.g * hh, cy + hh / 3);
      line(cx - fg.g * hh, cy - hh / 3, cx + fg.g * hh, cy - hh / 3);
      break;
    default:
      break;
  }
}

}  // namespace kelvo
