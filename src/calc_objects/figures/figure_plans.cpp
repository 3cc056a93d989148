// The figure generator's fitting plans (kinds 61 to 77): sliding sashes and doors, hinged doors,
// tilting and fixed windows, shutters, automatic and folding doors, a sill flashing and a casing.
#include "calc_objects/figures/figure_generator.h"

#include "platform/numeric.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace kelvo {

namespace {

// The folding door stops at this many leaf pairs: wider openings give no figure rather than
// millions of lines on every mouse move.
constexpr int32_t kMaxFoldingPairs = 10000;

// The sizes of one envelope or casing variant (real mm).
struct EnvelopeVariant {
  double L, s, O, P, Q;
};

// One line of a row table in local real millimetres; c2: drawn in the sill colour.
struct PlanRow {
  double x1, y1, x2, y2;
  bool c2 = false;
};

// The build context of one plan: the settings, the scale, the origin in paper mm and the output.
// Every length the builders pass is a real length; the context divides it by the scale.
class PlanBuild {
 public:
  PlanBuild(const RFirstData15Rec& r, double S, double ox, double oy, double tilt, TRdata& out)
      : r(r), S(S), ox(ox), oy(oy), tilt(tilt), out(out), C1(r.H_color1), C2(r.H_color2), Gw(r.HG_w), Gh(r.HG_H) {}

  const RFirstData15Rec& r;
  const double S, ox, oy, tilt;
  TRdata& out;
  const uint8_t C1, C2;
  const double Gw, Gh;
  // A mirrored figure maps every local x to mirrorE - x (kind 73 alone).
  bool mirror = false;
  double mirrorE = 0;

  void AddPlanLine(uint8_t col, uint8_t typ, bool mark, double x1, double y1, double x2, double y2) {
    Rdata& e = out.emplace_back();
    e.ztyp = DrSen;
    e.col = col;
    e.typ = typ;
    if (col != 0) e.lay = r.H_Ley;
    if (mark) e.sflg2 = 0x9000;
    e.x1 = ox + x1 / S, e.y1 = oy + y1 / S, e.x2 = ox + x2 / S, e.y2 = oy + y2 / S;
  }
  void AddPlanArc(uint8_t col, uint8_t typ, double cx, double cy, double radius, double a0, double a1) {
    Rdata& e = out.emplace_back();
    e.ztyp = Dren;
    e.col = col;
    e.typ = typ;
    if (col != 0) e.lay = r.H_Ley;
    e.ex1 = ox + cx / S, e.ey1 = oy + cy / S;
    e.r = radius / S;
    e.kaisikaku = a0, e.syurokaku = a1;
    e.katamuki = tilt;
    e.henpei = 1.0;
  }
  // A fitting line: the figure-line mark, line type 0, the fitting or the sill colour.
  void Fit(double x1, double y1, double x2, double y2, bool c2 = false) {
    if (mirror) x1 = mirrorE - x1, x2 = mirrorE - x2;
    AddPlanLine(c2 ? C2 : C1, 0, true, x1, y1, x2, y2);
  }
  void Rows(std::initializer_list<PlanRow> rows) {
    for (const PlanRow& w : rows) Fit(w.x1, w.y1, w.x2, w.y2, w.c2);
  }
  // Five lines of a box 2hw x 2hh about (cx, cy) split by its middle line: the meeting stiles of
  // the sliding sashes and the stile boxes of the automatic doors.
  void SplitBox(double cx, double cy, double hw, double hh) {
    Rows({{cx - hw, cy - hh, cx + hw, cy - hh},
          {cx - hw, cy, cx + hw, cy},
          {cx - hw, cy + hh, cx + hw, cy + hh},
          {cx - hw, cy - hh, cx - hw, cy + hh},
          {cx + hw, cy - hh, cx + hw, cy + hh}});
  }

  // Casing variant A: one hanging casing, side 1 left of x, any other side right of it.
  void AddCasingPiece(uint8_t typ, int side, double x, double y) {
    if (!r.HG_Han) return;
    if (side == 1) {
      Casing(typ, x - Gw, y, x - Gw, y - Gh);
      Casing(typ, x, y, x, y - Gh);
      Casing(typ, x - Gw, y - Gh, x, y - Gh);
    } else {
      Casing(typ, x, y, x, y - Gh);
      Casing(typ, x + Gw, y, x + Gw, y - Gh);
      Casing(typ, x, y - Gh, x + Gw, y - Gh);
    }
  }
  // Casing variants B (centred on y) and C (below y): two rectangles just outside xl and xr.
  // `always` draws them whatever the casing option says (the casing-only figure).
  void AddCasingPair(uint8_t typ, bool draw, double xl, double y, double xr, bool below = false,
                     bool always = false) {
    if (!draw || !(r.HG_Han || always)) return;
    const double lo = below ? y - Gh : y - Gh / 2, hi = below ? y : y + Gh / 2;
    if (below) {
      Casing(typ, xl - Gw, hi, xl - Gw, lo);
      Casing(typ, xl, hi, xl, lo);
      Casing(typ, xl - Gw, hi, xl, hi);
      Casing(typ, xl - Gw, lo, xl, lo);
      Casing(typ, xr + Gw, hi, xr + Gw, lo);
      Casing(typ, xr, hi, xr, lo);
      Casing(typ, xr + Gw, hi, xr, hi);
      Casing(typ, xr + Gw, lo, xr, lo);
      return;
    }
    LeftRectB(typ, xl, lo, hi);
    RightRectB(typ, xr, lo, hi);
  }
  // Casing variant D: the casings with a door stop inside each jamb and the two sill lines.
  void AddDoorCasingAndSill(uint8_t typ, bool draw, double xl, double y, double xr) {
    if (!draw || !r.HG_Han) return;
    const double h = y + Gh / 2;
    LeftRectB(typ, xl, y - Gh / 2, h);
    Casing(typ, xl + 10, h - 40, xl, h - 40);
    Casing(typ, xl + 10, h - 70, xl, h - 70);
    Casing(typ, xl + 10, h - 40, xl + 10, h - 70);
    RightRectB(typ, xr, y - Gh / 2, h);
    Casing(typ, xr - 10, h - 40, xr, h - 40);
    Casing(typ, xr - 10, h - 70, xr, h - 70);
    Casing(typ, xr - 10, h - 40, xr - 10, h - 70);
    AddPlanLine(C2, typ, true, xl, h, xr, h);
    AddPlanLine(C2, typ, true, xl + 10, h - 40, xr - 10, h - 40);
  }

  // The lines at both ends of the opening that the envelope joins to the walls.
  void AddEnvelopeLines(uint8_t col, uint8_t typ, uint8_t lineType, double xl, double y, double xr, bool mark,
                        const EnvelopeVariant& v) {
    switch (lineType) {
      case 1:
      case 2: {
        const double o = lineType == 2 ? v.O : 0;
        AddPlanLine(col, typ, false, xl - o, y, xl - o, y + v.s * v.L);
        AddPlanLine(col, typ, false, xr + o, y, xr + o, y + v.s * v.L);
        break;
      }
      case 3:
      case 4: {
        const double P = v.P, Q = v.Q;
        for (const double sgn : {-1.0, 1.0}) {
          const double x = sgn < 0 ? xl : xr;
          const double xo = x + sgn * (P + 20);
          if (lineType == 3) {
            AddPlanLine(col, typ, mark, xo, y - Q - 10, xo, y + Q + 10);
            AddPlanLine(col, typ, mark, xo, y + Q + 10, x, y + Q + 20);
            AddPlanLine(col, typ, mark, x, y + Q + 20, x, y + 2 * Q + 40);
          } else {
            AddPlanLine(col, typ, mark, xo, y - 10, xo, y + 2 * Q + 20);
            AddPlanLine(col, typ, mark, xo, y - 10, x, y - 20);
            AddPlanLine(col, typ, mark, x, y - 20, x, y - Q - 20);
          }
        }
        break;
      }
      default:
        break;  // 0: none; other values are no envelope type
    }
  }
  EnvelopeVariant VariantA() const { return {2 * r.Mikomi + 40, 1, r.Waku_Hw, r.Waku_Hw, r.Mikomi}; }
  EnvelopeVariant VariantB() const { return {160, 1, Gw, Gw, Gh}; }
  EnvelopeVariant VariantC() const { return {160, -1, Gw, Gw, Gh}; }
  EnvelopeVariant VariantD() const { return {160, -1, 25, Gw, Gh}; }
  void Envelope(double xl, double y, double xr, const EnvelopeVariant& v) {
    AddEnvelopeLines(0, 0, r.Hsen_typ, xl, y, xr, false, v);
  }

  // One pair of folding leaves standing on (x0, y0): eight lines; returns where its base ends.
  double AddFoldingLeafPair(uint8_t typ, double f, double thickness, double x0, double y0) {
    const double d2r = M_PI / 180;
    const double c75 = std::cos(75 * d2r), s75 = std::sin(75 * d2r);
    const double c15 = std::cos(15 * d2r), s15 = std::sin(15 * d2r);
    const double G = x0 + 2 * (f * c75 + thickness * c15);
    const double tx = thickness * c15, ty = -thickness * s15, fx = f * c75, fy = f * s75;
    auto L = [&](double a, double b, double c, double d) { AddPlanLine(C1, typ, true, a, b, c, d); };
    L(x0, y0, x0 + fx, y0 + fy);
    L(x0, y0, x0 + tx, y0 + ty);
    L(x0 + tx, y0 + ty, x0 + tx + fx, y0 + ty + fy);
    L(x0 + fx, y0 + fy, x0 + tx + fx, y0 + ty + fy);
    L(G, y0, G - fx, y0 + fy);
    L(G, y0, G - tx, y0 + ty);
    L(G - tx, y0 + ty, G - tx - fx, y0 + ty + fy);
    L(G - fx, y0 + fy, G - tx - fx, y0 + ty + fy);
    return G;
  }

 private:
  void Casing(uint8_t typ, double x1, double y1, double x2, double y2) { AddPlanLine(C1, typ, true, x1, y1, x2, y2); }
  void LeftRectB(uint8_t typ, double xl, double lo, double hi) {
    Casing(typ, xl - Gw, lo, xl - Gw, hi);
    Casing(typ, xl, lo, xl, hi);
    Casing(typ, xl - Gw, lo, xl, lo);
    Casing(typ, xl - Gw, hi, xl, hi);
  }
  void RightRectB(uint8_t typ, double xr, double lo, double hi) {
    Casing(typ, xr + Gw, lo, xr + Gw, hi);
    Casing(typ, xr, lo, xr, hi);
    Casing(typ, xr + Gw, lo, xr, lo);
    Casing(typ, xr + Gw, hi, xr, hi);
  }
};

// The sizes a kind method derives (real mm): the unit width, the builder's depth, the extent, the
// depth the base point takes and the base point's x offset.
struct PlanSizes {
  double U = 0, D = 0, E = 0, baseDepth = 0, xo = 0;
  int32_t n = 1;
};

// A row of n units a = i (U + M) apart; the left and right reach of the unit's end pieces are
// `ends` at the row's two ends and `between` elsewhere.
struct Unit {
  double a, b, eL, eR;
  bool first, last;
};
Unit UnitOf(int32_t i, const PlanSizes& s, double M, double ends, double between) {
  Unit u;
  u.a = i * (s.U + M);
  u.b = u.a + s.U;
  u.first = i == 0;
  u.last = i == s.n - 1;
  u.eL = u.first ? ends : between;
  u.eR = u.last ? ends : between;
  return u;
}

// ---- Builders ----

void BuildSlidingAluminiumPlan(PlanBuild& p, const PlanSizes& s, double T, double M) {
  const double D = s.D, h = D / 2, U = s.U;
  for (int32_t i = 0; i < s.n; ++i) {
    // A mullion is drawn whole by the unit on its left; a middle unit still draws frame-long
    // left ends, the last of several none.
    Unit u = UnitOf(i, s, M, T + 15, M);
    const double a = u.a, b = u.b, c = a + U / 2;
    if (u.first || !u.last) p.Rows({{a, 0, a - (T + 15), 0}, {a, D, a - (T + 15), D}});
    p.Rows({{a - 15, 0, a - 15, D}, {a - 15, h + 25, a + 25, h + 25}, {a - 15, h, a + 25, h}, {a + 25, h, a + 25, h + 25}});
    p.SplitBox(c, h, 20, 25);
    p.Rows({{c, h - 180, c, h + 180},
            {b, 0, b + u.eR, 0},
            {b, D, b + u.eR, D},
            {b + 15, 0, b + 15, D},
            {b + 15, h, b - 25, h},
            {b + 15, h - 25, b - 25, h - 25},
            {b - 25, h, b - 25, h - 25},
            {a + 25, h + 12.5, c - 20, h + 12.5},
            {c + 20, h - 12.5, b - 25, h - 12.5},
            {a, D, b, D, true},
            {a, 0, b, 0, true}});
  }
  p.Envelope(-15, 0, s.E + 15, p.VariantA());
  p.AddCasingPiece(0, 1, -15, 0);
  p.AddCasingPiece(0, 2, s.E + 15, 0);
}

void BuildSliding4AluminiumPlan(PlanBuild& p, const PlanSizes& s, double T, double M) {
  const double D = s.D, h = D / 2, U = s.U, q = U / 4;
  for (int32_t i = 0; i < s.n; ++i) {
    Unit u = UnitOf(i, s, M, T + 15, M / 2);
    const double a = u.a, b = u.b;
    p.Rows({{a, 0, a - u.eL, 0},
            {a, D, a - u.eL, D},
            {a - 15, 0, a - 15, D},
            {a - 15, h + 25, a + 25, h + 25},
            {a - 15, h, a + 25, h},
            {a + 25, h, a + 25, h + 25}});
    p.SplitBox(a + q, h, 20, 25);
    const double m = a + 2 * q;
    p.Rows({{a + q, h - 180, a + q, h + 180},
            {m, h, m - 25, h},
            {m, h - 25, m - 25, h - 25},
            {m - 25, h, m - 25, h - 25},
            {m, h, m + 25, h},
            {m, h - 25, m + 25, h - 25},
            {m + 25, h, m + 25, h - 25},
            {m, h - 180, m, h + 180}});
    p.SplitBox(a + 3 * q, h, 20, 25);
    p.Rows({{a + 3 * q, h - 180, a + 3 * q, h + 180},
            {b, 0, b + u.eR, 0},
            {b, D, b + u.eR, D},
            {b + 15, 0, b + 15, D},
            {b + 15, h + 25, b - 25, h + 25},
            {b + 15, h, b - 25, h},
            {b - 25, h, b - 25, h + 25},
            {a + 25, h + 12.5, a + q - 20, h + 12.5},
            {a + q + 20, h - 12.5, m - 25, h - 12.5},
            {m + 25, h - 12.5, a + 3 * q - 20, h - 12.5},
            {a + 3 * q + 20, h + 12.5, b - 25, h + 12.5},
            {a, D, b, D, true},
            {a, 0, b, 0, true}});
  }
  p.Envelope(-15, 0, s.E + 15, p.VariantA());
  p.AddCasingPiece(0, 1, -15, 0);
  p.AddCasingPiece(0, 2, s.E + 15, 0);
}

// The envelope lines and casing rectangles of the wooden fittings, at 0 and U.
void WoodenEnds(PlanBuild& p, double U, bool alwaysCasing = false) {
  p.Envelope(0, 0, U, p.VariantB());
  p.AddCasingPair(0, true, 0, p.Gh / 2, U, false, alwaysCasing);
}

void BuildSlidingWoodPlan(PlanBuild& p, const PlanSizes& s) {
  const double U = s.U, G = s.D, h = G / 2;
  p.Rows({{0, h, U / 2, h},
          {0, h + 20, U / 2 + 20, h + 20},
          {0, h, 0, h + 20},
          {U / 2 + 20, h, U / 2 + 20, h + 20},
          {U / 2 - 20, h - 20, U, h - 20},
          {U / 2 - 20, h, U, h},
          {U / 2 - 20, h - 20, U / 2 - 20, h},
          {U, h - 20, U, h},
          {0, 0, U, 0, true},
          {0, G, U, G, true},
          {U / 2, h - 140, U / 2, h + 140}});
  WoodenEnds(p, U);
}

void BuildSliding3WoodPlan(PlanBuild& p, const PlanSizes& s) {
  const double U = s.U, G = s.D, h = G / 2, t1 = U / 3, t2 = 2 * U / 3;
  p.Rows({{0, h + 10, t1, h + 10},
          {0, h + 30, t1 + 20, h + 30},
          {0, h + 10, 0, h + 30},
          {t1 + 20, h + 10, t1 + 20, h + 30},
          {t1 - 10, h - 10, t2 + 10, h - 10},
          {t1 - 10, h + 10, t2 + 10, h + 10},
          {t1 - 10, h - 10, t1 - 10, h + 10},
          {t2 + 10, h - 10, t2 + 10, h + 10},
          {t2 - 20, h - 30, U, h - 30},
          {t2 - 20, h - 10, U, h - 10},
          {t2 - 20, h - 30, t2 - 20, h - 10},
          {U, h - 30, U, h - 10},
          {0, 0, U, 0, true},
          {0, G, U, G, true},
          {t1, h - 140, t1, h + 140},
          {t2, h - 140, t2, h + 140}});
  WoodenEnds(p, U);
}

void BuildSliding4WoodPlan(PlanBuild& p, const PlanSizes& s) {
  const double U = s.U, G = s.D, h = G / 2, q = U / 4, m = U / 2, r = 3 * U / 4;
  p.Rows({{0, h, q, h},
          {0, h + 20, q + 20, h + 20},
          {0, h, 0, h + 20},
          {q + 20, h, q + 20, h + 20},
          {q - 20, h - 20, m, h - 20},
          {q - 20, h, m, h},
          {q - 20, h - 20, q - 20, h},
          {m, h - 20, m, h},
          {q, h - 140, q, h + 140},
          {m, h - 20, r + 20, h - 20},
          {m, h, r + 20, h},
          {m, h - 20, m, h},
          {r + 20, h - 20, r + 20, h},
          {r - 20, h, U, h},
          {r - 20, h + 20, U, h + 20},
          {r - 20, h, r - 20, h + 20},
          {U, h, U, h + 20},
          {0, 0, U, 0, true},
          {0, G, U, G, true},
          {r, h - 140, r, h + 140},
          {m, h - 140, m, h + 140}});
  WoodenEnds(p, U);
}

// The hinged doors: kind 63 steel, 64 aluminium, 65 wooden.
void BuildHingedPlan(PlanBuild& p, uint8_t kind, const PlanSizes& s) {
  const RFirstData15Rec& r = p.r;
  const double U = s.U;
  const double Dd = kind == 63 ? 90 : kind == 64 ? r.Mikomi : p.Gh;
  const double yh = kind == 63 ? 50 : Dd - 40;
  double c = U / 2;
  if (r.H_Oyako == 0) {
    if (r.H_Hanten == 0) {
      p.AddPlanArc(p.C1, 0, 0, yh, U, 0, 90);
      p.Fit(0, yh, 0, yh + U);
    } else {
      p.AddPlanArc(p.C1, 0, U, yh, U, 90, 180);
      p.Fit(U, yh, U, yh + U);
    }
  } else {
    const double m = r.Kaiichi <= 0 ? U / 2 : r.H_Hanten == 0 ? r.Kaiichi : U - r.Kaiichi;
    c = m;
    p.AddPlanArc(p.C1, 0, 0, yh, m, 0, 90);
    p.Fit(0, yh, 0, yh + m);
    p.AddPlanArc(p.C1, 0, U, yh, U - m, 90, 180);
    p.Fit(U, yh, U, yh + U - m);
  }
  if (kind == 63) {
    p.Rows({{15, 0, -20, 0},
            {0, 90, -20, 90},
            {-20, 0, -20, 90},
            {0, 50, 15, 50},
            {15, 0, 15, 50},
            {0, 50, 0, 90},
            {U - 15, 0, U + 20, 0},
            {U, 90, U + 20, 90},
            {U + 20, 0, U + 20, 90},
            {U, 50, U - 15, 50},
            {U - 15, 0, U - 15, 50},
            {U, 50, U, 90},
            {15, 0, U - 15, 0, true},
            {15, 50, U - 15, 50, true},
            {0, 90, U, 90, true}});
  } else if (kind == 64) {
    const double D = r.Mikomi;
    p.Rows({{0, 0, -20, 0},
            {0, D, -20, D},
            {0, 0, 0, D},
            {0, D - 40, 15, D - 40},
            {U, 0, U + 20, 0},
            {U, D, U + 20, D},
            {U, 0, U, D},
            {U, D - 40, U - 15, D - 40},
            {15, D - 40, U - 15, D - 40, true},
            {0, D, U, D, true}});
  }
  p.Fit(c, Dd / 2 - 90, c, Dd / 2 + 270);
  if (kind == 65) {
    p.Envelope(0, 0, U, p.VariantC());
    p.AddDoorCasingAndSill(0, true, 0, p.Gh / 2, U);
  } else {
    p.Envelope(0, 0, U, p.VariantD());
    if (kind == 63) p.AddCasingPair(0, true, 5, 0, U - 5, true);
    else p.AddCasingPair(0, true, 0, 0, U, true);
  }
}

// Kinds 69 (outward tilting), 70 (fixed) and 71 (shutter).
void BuildWindowRowPlan(PlanBuild& p, uint8_t kind, const PlanSizes& s, double T, double M) {
  const double D = s.D, h = D / 2;
  const double ends = kind == 69 ? T + 15 : T;
  for (int32_t i = 0; i < s.n; ++i) {
    const Unit u = UnitOf(i, s, M, ends, M / 2);
    const double a = u.a, b = u.b, eL = u.eL, eR = u.eR;
    if (kind == 69) {
      p.Rows({{a, 0, a - eL, 0},
              {a - 15, D, a - eL, D},
              {a - 15, 0, a - 15, D},
              {a - 15, h - 17.5, a + 35, h - 17.5},
              {a - 15, h + 17.5, a + 35, h + 17.5},
              {a + 35, h - 17.5, a + 35, h + 17.5},
              {b, 0, b + eR, 0},
              {b + 15, D, b + eR, D},
              {b + 15, 0, b + 15, D},
              {b + 15, h + 17.5, b - 35, h + 17.5},
              {b + 15, h - 17.5, b - 35, h - 17.5},
              {b - 35, h + 17.5, b - 35, h - 17.5},
              {a + 35, h, b - 35, h},
              {a - 15, D, b + 15, D, true},
              {a, 0, b, 0, true}});
    } else if (kind == 70) {
      p.Rows({{a, 0, a - eL, 0},
              {a, D, a - eL, D},
              {a, 0, a, D},
              {b, 0, b + eR, 0},
              {b, D, b + eR, D},
              {b, 0, b, D},
              {a, h, b, h},
              {a, D, b, D, true},
              {a, 0, b, 0, true}});
    } else {
      p.Rows({{a, 0, a - eL, 0}, {a, D, a - eL, D}});
      // The last of several units leaves its left end open: its neighbour closed it.
      if (!(u.last && s.n >= 2)) p.Fit(a - eL, 0, a - eL, D);
      p.Rows({{a, 0, a, 15},
              {a, D - 15, a, D},
              {b, 0, b + eR, 0},
              {b, D, b + eR, D},
              {b + eR, 0, b + eR, D},
              {b, 0, b, 15},
              {b, D - 15, b, D},
              {a - 15, h, b + 15, h}});
    }
  }
  const double xl = kind == 69 ? -15 : 0, xr = kind == 69 ? s.E + 15 : s.E;
  p.Envelope(xl, 0, xr, p.VariantA());
  p.AddCasingPiece(0, 1, xl, 0);
  p.AddCasingPiece(0, 2, xr, 0);
}

// Kinds 72 (bi-parting) and 73 (single, mirrored by H_Hanten) automatic doors.
void BuildAutoDoorPlan(PlanBuild& p, uint8_t kind, const PlanSizes& s, double T, double M) {
  const double D = s.D, U = s.U, mid = D / 2;
  const double h = p.r.Mikomi > 100 ? 50 : D / 2 - 2;
  const bool mirrored = kind == 73 && p.r.H_Hanten != 0;
  p.mirror = mirrored;
  p.mirrorE = s.E;
  for (int32_t i = 0; i < s.n; ++i) {
    const Unit u = UnitOf(i, s, M, T, M / 2);
    const double a = u.a, b = u.b, c = a + U / 2;
    p.Rows({{a, 0, a - u.eL, 0}, {a, D, a - u.eL, D}, {a, 0, a, D}});
    if (kind == 72) {
      const double q = U / 4;
      p.SplitBox(a + q, mid, 25, h);
      p.Rows({{c, mid, c - 50, mid},
              {c, mid - h, c - 50, mid - h},
              {c - 50, mid, c - 50, mid - h},
              {c, mid, c + 50, mid},
              {c, mid - h, c + 50, mid - h},
              {c + 50, mid, c + 50, mid - h},
              {c, mid - 180, c, mid + 180}});
      p.SplitBox(a + 3 * q, mid, 25, h);
      p.Rows({{b, 0, b + u.eR, 0},
              {b, D, b + u.eR, D},
              {b, 0, b, D},
              {a, mid + h / 2, a + q - 25, mid + h / 2},
              {a + q + 25, mid - h / 2, c - 50, mid - h / 2},
              {c + 50, mid - h / 2, a + 3 * q - 25, mid - h / 2},
              {a + 3 * q + 25, mid + h / 2, b, mid + h / 2},
              {a, D, b, D, true},
              {a, 0, b, 0, true}});
    } else {
      p.SplitBox(c, mid, 25, h);
      const double k = a + 3 * U / 4;
      p.Rows({{b, mid, b - 50, mid},
              {b, mid - h, b - 50, mid - h},
              {b - 50, mid, b - 50, mid - h},
              {b, 0, b + u.eR, 0},
              {b, D, b + u.eR, D},
              {b, 0, b, D}});
      // Mirrored, the mark is drawn from its top down.
      if (mirrored) p.Fit(k, mid + 180, k, mid - 180);
      else p.Fit(k, mid - 180, k, mid + 180);
      p.Rows({{a, mid + h / 2, c - 25, mid + h / 2},
              {c + 25, mid - h / 2, b - 50, mid - h / 2},
              {a, D, b, D, true},
              {a, 0, b, 0, true}});
    }
  }
  // The envelope lines and the casings stand at both ends whether or not the door is mirrored.
  p.mirror = false;
  p.Envelope(0, 0, s.E, p.VariantA());
  p.AddCasingPiece(0, 1, 0, 0);
  p.AddCasingPiece(0, 2, s.E, 0);
}

// Kind 74: leaf pairs by the real width, the sills, the mark, the envelope lines and casings.
void BuildFoldingDoorPlan(PlanBuild& p, const PlanSizes& s) {
  const double U = s.U, Gh = s.D, y0 = Gh - 20;
  const double c75 = std::cos(75 * M_PI / 180), c15 = std::cos(15 * M_PI / 180);
  auto span = [&](double f) { return 2 * (f * c75 + 20 * c15); };
  std::vector<double> at;
  double f = 0;
  if (U <= 1100) {
    f = U / 2;
    at = {0};
  } else if (U <= 1821) {
    f = U / 4;
    at = {0, U - span(f)};
  } else if (U <= 2731) {
    f = U / 6;
    const double X = span(f);
    at = {0, X, U - X};
  } else if (U <= 3641) {
    f = U / 8;
    const double X = span(f);
    at = {0, X, U - 2 * X, U - X};
  } else if (U <= 4551) {
    f = U / 10;
    const double X = span(f);
    at = {0, X, 2 * X, U - 2 * X, U - X};
  } else {
    const std::optional<int32_t> t = TruncToInt32(U / 450);
    // No figure for an opening this wide (nor for one that is no number).
    if (!t || *t >= kMaxFoldingPairs) return;
    const int32_t k = *t % 2 != 0 ? *t + 1 : *t;
    if (k + 1 > kMaxFoldingPairs) return;
    f = U / k;
    const double X = span(f);
    for (int32_t i = 0; i <= k; ++i) at.push_back(i * X);
  }
  for (const double x0 : at) p.AddFoldingLeafPair(0, f, 20, x0, y0);
  p.Rows({{0, Gh, U, Gh, true}, {0, Gh - 36, U, Gh - 36, true}, {U / 2, Gh / 2 - 140, U / 2, Gh / 2 + 140}});
  WoodenEnds(p, U);
}

void BuildSillFlashingPlan(PlanBuild& p, const PlanSizes& s, double T) {
  const double U = s.U, D = s.D;
  p.Rows({{-T, D, U + T, D}, {-T, 0, -T, D}, {U + T, 0, U + T, D}});
}

void BuildCasingOnlyPlan(PlanBuild& p, const PlanSizes& s) {
  p.Rows({{0, 0, s.U, 0, true}, {0, p.Gh, s.U, p.Gh, true}});
  WoodenEnds(p, s.U, true);
}

void BuildSliding1WoodPlan(PlanBuild& p, const PlanSizes& s, double t) {
  const double U = s.U, Gh = s.D, m = U / 2, r = 25, A = Gh - 20, c = A - t;
  const bool flipped = p.r.H_Hanten != 0;
  // The open leaf (beside the opening) is drawn in line type 3.
  const uint8_t left = flipped ? 0 : 3, right = flipped ? 3 : 0;
  auto L = [&](uint8_t typ, double x1, double y1, double x2, double y2) {
    p.AddPlanLine(p.C1, typ, true, x1, y1, x2, y2);
  };
  L(left, 0, A, m + r, A);
  L(left, 0, c, m + r, c);
  L(left, 0, A, 0, c);
  L(left, m + r, A, m + r, c);
  L(right, m - r, A, U, A);
  L(right, m - r, c, U, c);
  L(right, m - r, A, m - r, c);
  L(right, U, A, U, c);
  const double v = flipped ? (m - r) / 2 : (m + r + U) / 2;
  p.Rows({{0, 0, U, 0, true}, {0, Gh, U, Gh, true}, {v, Gh / 2 - 140, v, Gh / 2 + 140}});
  WoodenEnds(p, U);
}

// The unit width of the rows that read ZenW: the deduction for the frame when the width includes
// it, then the share of one unit when the width is that of the whole row.
double RowUnitWidth(const RFirstData15Rec& r, int32_t n, double deduction) {
  double U = r.W;
  if (r.WsunSoNa == 1) U -= deduction;
  if (r.ZenW) U = (U - (n - 1) * r.HHoudatew) / n;
  return U;
}

// Sizes of each kind, in real mm.
PlanSizes SizesOf(uint8_t kind, const RFirstData15Rec& r) {
  PlanSizes s;
  // No unit would divide by zero with ZenW and leave a row of negative extent: one unit.
  s.n = r.Maisu < 1 ? 1 : r.Maisu;
  const double T = r.Waku_Hw, M = r.HHoudatew, Gw = r.HG_w, Gh = r.HG_H;
  const bool casing = r.HG_Han;
  const bool sunsoNa = r.WsunSoNa == 1;
  const double gwOffset = casing ? Gw : 0;
  auto row = [&](double deduction, double offset) {
    s.U = RowUnitWidth(r, s.n, deduction);
    s.D = s.baseDepth = r.Mikomi;
    s.E = s.n * s.U + (s.n - 1) * M;
    s.xo = offset;
  };
  auto wooden = [&] {
    s.U = s.E = r.W - (sunsoNa && casing ? 2 * Gw : 0);
    s.D = s.baseDepth = Gh;
    s.xo = gwOffset;
    s.n = 1;
  };
  switch (kind) {
    case 61:
    case 66:
    case 69:
      row(2 * (T + 15), T + 15);
      break;
    case 70:
    case 71:
      row(2 * T, T);
      break;
    case 75:
      row(2 * (T + 15), T + 15);
      break;
    case 72:
    case 73:
      s.U = 2 * (r.W + (kind == 72 ? 50 : 25));
      s.D = s.baseDepth = r.Mikomi;
      s.E = s.n * s.U + (s.n - 1) * M;
      s.xo = T;
      break;
    case 63:
    case 64:
      s.U = s.E = r.W - (sunsoNa ? 40 : 0);
      s.D = s.baseDepth = kind == 63 ? 90 : 70;
      s.xo = 20;
      break;
    case 76:
      wooden();
      s.U = s.E = r.W - (sunsoNa ? 2 * Gw : 0);
      s.xo = Gw;
      break;
    case 77:
      // With the width including the casings the leaf is that much narrower, and the figure
      // still holds the opening and the room the leaf slides into.
      s.U = s.E = 2 * (r.W - (sunsoNa && casing ? 2 * Gw : 0) + 25);
      s.D = s.baseDepth = Gh;
      s.xo = gwOffset;
      break;
    default:  // 62, 65, 67, 68, 74
      wooden();
      break;
  }
  if (r.WakuSoNa != 0) s.xo = 0;
  return s;
}

}  // namespace

void TBuzaidanmenobj::Plan(uint8_t kind) {
  // A scale that is no positive number cannot turn real lengths into paper ones.
  if (!(Scale > 0) || !std::isfinite(Scale)) return;
  const RFirstData15Rec& r = Set.RFirstData15;
  const PlanSizes s = SizesOf(kind, r);
  PlaceBasePoint(s.E / Scale, s.baseDepth / Scale, s.xo / Scale);
  TRdata out;
  const double ox = px1 + Ki_x, oy = py1 + Ki_y;
  PlanBuild p(r, Scale, ox, oy, katamuki, out);
  const double T = r.Waku_Hw, M = r.HHoudatew;
  switch (kind) {
    case 61: BuildSlidingAluminiumPlan(p, s, T, M); break;
    case 66: BuildSliding4AluminiumPlan(p, s, T, M); break;
    case 62: BuildSlidingWoodPlan(p, s); break;
    case 67: BuildSliding3WoodPlan(p, s); break;
    case 68: BuildSliding4WoodPlan(p, s); break;
    case 63:
    case 64:
    case 65: BuildHingedPlan(p, kind, s); break;
    case 69:
    case 70:
    case 71: BuildWindowRowPlan(p, kind, s, T, M); break;
    case 72:
    case 73: BuildAutoDoorPlan(p, kind, s, T, M); break;
    case 74: BuildFoldingDoorPlan(p, s); break;
    case 75: {
      PlanSizes one = s;
      one.n = 1;  // one flashing whatever the unit count; the base point took the whole row
      BuildSillFlashingPlan(p, one, T);
      break;
    }
    case 76: BuildCasingOnlyPlan(p, s); break;
    default: BuildSliding1WoodPlan(p, s, r.Mikomi); break;
  }
  if (std::fabs(katamuki) > 0.0001) {
    const double a = katamuki * M_PI / 180, ca = std::cos(a), sa = std::sin(a);
    auto turn = [&](double& x, double& y) {
      const double dx = x - ox, dy = y - oy;
      x = ox + dx * ca - dy * sa;
      y = oy + dx * sa + dy * ca;
    };
    for (Rdata& d : out) {
      if (d.ztyp == Dren) {
        turn(d.ex1, d.ey1);  // the arc's own tilt carries its direction
      } else {
        turn(d.x1, d.y1);
        turn(d.x2, d.y2);
      }
    }
  }
  Out.BuzaiData.swap(out);
}

void TBuzaidanmenobj::PlanSlidingAluminium() { Plan(61); }
void TBuzaidanmenobj::PlanSlidingWood() { Plan(62); }
void TBuzaidanmenobj::PlanHingedSteel() { Plan(63); }
void TBuzaidanmenobj::PlanHingedAluminium() { Plan(64); }
void TBuzaidanmenobj::PlanHingedWood() { Plan(65); }
void TBuzaidanmenobj::PlanSliding4Aluminium() { Plan(66); }
void TBuzaidanmenobj::PlanSliding3Wood() { Plan(67); }
void TBuzaidanmenobj::PlanSliding4Wood() { Plan(68); }
void TBuzaidanmenobj::PlanOutwardTilt() { Plan(69); }
void TBuzaidanmenobj::PlanFixed() { Plan(70); }
void TBuzaidanmenobj::PlanShutter() { Plan(71); }
void TBuzaidanmenobj::PlanAutoDoorBiParting() { Plan(72); }
void TBuzaidanmenobj::PlanAutoDoorSingle() { Plan(73); }
void TBuzaidanmenobj::PlanFoldingDoor() { Plan(74); }
void TBuzaidanmenobj::PlanSillFlashing() { Plan(75); }
void TBuzaidanmenobj::PlanCasingOnly() { Plan(76); }
void TBuzaidanmenobj::PlanSliding1Wood() { Plan(77); }

}  // namespace kelvo
