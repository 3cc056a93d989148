// The figure generator's batch dimensions (kinds 113 and 114): a row of dimensions where the
// reference lines cross the line through the cursor square to the first of them, as a chain
// (with an optional overall dimension) or as running totals.
#include "calc_objects/figures/figure_generator.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

struct Pt {
  double x = 0, y = 0;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
double Dist(Pt a, Pt b) { return PointDistance(a.x, a.y, b.x, b.y); }

// The vector of length d in direction a (degrees).
Pt At(double d, double a) {
  Pt v;
  PolarPoint(a, d, 0, 0, v.x, v.y);
  return v;
}

// The working data one computation shares among its steps.
class BatchRun {
 public:
  BatchRun(TBuzaidanmenobj& g, double theta)
      : g_(g),
        d_(g.Set.dimension),
        theta_(theta),
        arrows_(d_.Tanbustori() == 1),
        L_(d_.YaNagasa()),
        K_(d_.YaKakudo()),
        style_(d_.strNo()) {}

  void Line(Pt a, Pt b) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1;
    d.col = d_.PenNo();
    d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y;
    g_.Out.BuzaiData.push_back(d);
  }
  void PointMark(Pt a) {
    Rdata d;
    d.ztyp = DrTen;
    d.typ = 0;
    d.col = d_.TenNo();
    d.tx1 = a.x, d.ty1 = a.y;
    g_.Out.BuzaiData.push_back(d);
  }
  // Appends the value text with `anchor` at `at`; returns its index in Out.BuzaiData.
  size_t Text(const QString& s, Pt at, double angle, uint8_t anchor) {
    g_.Out.BStrData.append(s);
    Rdata d;
    g_.MakeText(d, s, at.x, at.y, angle, static_cast<int32_t>(g_.Out.BStrData.size() - 1), anchor, style_);
    g_.Out.BuzaiData.push_back(d);
    return g_.Out.BuzaiData.size() - 1;
  }

  void Stroke(Pt q, double a) {
    Pt e;
    PolarPoint(a, L_, q.x, q.y, e.x, e.y);
    Line(q, e);
  }
  bool AddArrowheadsBothEnds(Pt q1, Pt q2) {
    if (L_ == 0 || !arrows_) return false;
    Stroke(q1, WrapAngle360Once(theta_ + K_));
    Stroke(q1, WrapAngle360Once(theta_ - K_));
    Stroke(q2, WrapAngle360Once(theta_ + 180 - K_));
    Stroke(q2, WrapAngle360Once(theta_ + 180 + K_));
    return true;
  }
  bool AddArrowheadAtEnd(Pt /*q1*/, Pt q2) {
    if (L_ == 0) return false;
    Stroke(q2, WrapAngle360Once(theta_ + 180 - K_));
    Stroke(q2, WrapAngle360Once(theta_ + 180 + K_));
    return true;
  }
  // A text placed right after a moved text stays where it is, even on top of it.
  bool ValueTextsOverlap(Pt a1, Pt a2, Pt b1, Pt b2) {
    if (moved_) {
      moved_ = false;
      return false;
    }
    if (Dist(a1, a2) / 2 + Dist(b1, b2) / 2 > Dist(Mid(a1, a2), Mid(b1, b2))) {
      moved_ = true;
      return true;
    }
    return false;
  }

  TBuzaidanmenobj& g_;
  const DimensionSettingsRec& d_;
  double theta_;
  bool arrows_;
  double L_, K_;
  uint8_t style_;
  bool moved_ = false;
};

}  // namespace

QString TBuzaidanmenobj::FormatDimensionValue(double value) const {
  return LinearDimensionValueText(value * Scale, Set.dimension);
}

void TBuzaidanmenobj::PlaceDimensionBasePoint(double angle) {
  const BatchDimensionRec& b = Set.batch;
  const double A = b.KitenAki + b.HikidasiL;
  const double B = b.ZentyoHan == 1 ? b.KitenAki + b.ZentyoHikidasiL : b.KitenAki;
  double v = 0;
  if (b.Kiten2Han == 0) v = b.SenHanten == 0 ? A : -A;
  else v = b.SenHanten == 0 ? -B : B;
  const double r = angle * kDegToRad;
  Ki_x = -v * std::sin(r);
  Ki_y = v * std::cos(r);
}

void TBuzaidanmenobj::BatchDimensions() {
  // The nudge gives a cursor snapped exactly onto the first line a direction to it.
  px1 += 1e-7;
  py1 += 1e-7;
  const Pt P{px1, py1};
  Out.BuzaiData.clear();
  Out.BStrData.clear();

  const Rdata& L0 = fugorensenData.front();
  Pt F;
  if (!PerpendicularFoot(L0.x1, L0.y1, L0.x2, L0.y2, P.x, P.y, F.x, F.y)) return;
  const Pt e{F.x - P.x, F.y - P.y};

  std::vector<Pt> pts;
  pts.reserve(fugorensenData.size());
  // Every crossing counts, wherever it lies: only a repeat of the point before is dropped.
  const auto take = [&pts](Pt c) {
    if (!pts.empty() && std::fabs(c.x - pts.back().x) < 0.0001 && std::fabs(c.y - pts.back().y) < 0.0001) return;
    pts.push_back(c);
  };
  take(F);
  for (size_t k = 1; k < fugorensenData.size(); ++k) {
    const Rdata& L = fugorensenData[k];
    const double dx = L.x2 - L.x1, dy = L.y2 - L.y1;
    const double den = dx * e.y - dy * e.x;
    if (std::fabs(den) <= 1e-12) continue;  // parallel to the chain
    const double t = ((L.y1 - P.y) * e.x - (L.x1 - P.x) * e.y) / den;
    take({L.x1 + dx * t, L.y1 + dy * t});
  }
  const FigureSettings& s = Set;
  if (s.Fugo_muki == 1) std::reverse(pts.begin(), pts.end());
  const size_t n = pts.size();
  if (n < 2) return;

  const double theta = AngleOfVector(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
  BatchRun run(*this, theta);
  const BatchDimensionRec& b = s.batch;
  const DimensionSettingsRec& d = s.dimension;
  const double thetaL = b.SenHanten == 1 ? WrapAngle360Once(theta + 180) : theta;
  const double extension = b.HikidasiL;
  Out.BuzaiData.reserve(n * 8);
  Out.BStrData.reserve(static_cast<qsizetype>(n) + 1);

  if (s.RuisunHan == 0) {
    const double thetaV = b.AtaiHanten == 1 ? WrapAngle360Once(theta + 180) : theta;
    const double gap = d.Ataiaki();
    const Pt V1 = At(gap, thetaV + 90);
    const double h = 0.11 * Style(d.strNo()).takasa;
    const Pt V2 = At(gap + h, thetaV + 90);
    PlaceDimensionBasePoint(theta);
    const Pt Ki{Ki_x, Ki_y};
    const double overshoot = d.AtaiDe();
    const bool total = b.ZentyoHan == 1;
    // The ends of an extension line relative to its point on the dimension line.
    const Pt over = At(overshoot, thetaL + 90), down = At(extension, thetaL - 90);
    const auto extensionLine = [&](Pt p, bool withOvershoot) {
      run.Line(withOvershoot ? p + Ki + over : p + Ki, p + Ki + down);
    };
    Pt prevA, prevB;  // the previous value's base line
    for (size_t i = 1; i < n; ++i) {
      const Pt a = pts[i - 1], c = pts[i];
      run.Line(a + Ki, c + Ki);
      extensionLine(a, !(i == 1 && total));
      if (!run.AddArrowheadsBothEnds(a + Ki, c + Ki)) run.PointMark(a + Ki);
      const Pt m = Mid(a, c) + Ki;
      const size_t t = run.Text(FormatDimensionValue(Dist(a, c)), m + V1, thetaV, 1);
      const Pt b1{Out.BuzaiData[t].mx1, Out.BuzaiData[t].my1}, b2{Out.BuzaiData[t].mx2, Out.BuzaiData[t].my2};
      if (run.ValueTextsOverlap(prevA, prevB, b1, b2)) {
        const Pt m2 = m + V2;
        MakeText(Out.BuzaiData[t], Out.BStrData.back(), m2.x, m2.y, thetaV, Out.BuzaiData[t].s, 1, d.strNo());
      }
      prevA = b1, prevB = b2;
      if (i == n - 1) {
        extensionLine(c, !total);
        if (d.Tanbustori() != 1) run.PointMark(c + Ki);
        if (total) {
          const double te = b.ZentyoHikidasiL;
          const Pt H0 = pts[0] + At(te, thetaL + 90), H1 = c + At(te, thetaL + 90);
          run.Line(pts[0] + Ki, H0 + Ki + over);
          run.Line(c + Ki, H1 + Ki + over);
          run.Line(H0 + Ki, H1 + Ki);
          if (!run.AddArrowheadsBothEnds(H0 + Ki, H1 + Ki)) {
            run.PointMark(H0 + Ki);
            run.PointMark(H1 + Ki);
          }
          run.Text(FormatDimensionValue(Dist(H0, H1)), Mid(H0, H1) + Ki + V1, thetaV, 1);
        }
      }
    }
    return;
  }

  // Running totals: the values stand along the extension lines, from 0 at the first point.
  const bool oneFlip = (b.AtaiHanten == 1) != (s.Fugo_muki == 1);
  const double thetaV = WrapAngle360Once(theta + (oneFlip ? 270 : 90));
  const int flips = (b.SenHanten == 1) + (b.AtaiHanten == 1) + (s.Fugo_muki == 1);
  const double shift = flips % 2 == 0 ? -1.5 : 1.5;
  const uint8_t anchor = flips % 2 == 0 ? 2 : 0;
  const Pt V = At(d.Ataiaki(), thetaV + 90) + At(shift, thetaV);
  PlaceDimensionBasePoint(theta);
  const Pt Ki{Ki_x, Ki_y};
  const Pt down = At(extension, thetaL - 90);
  double R = 0;
  for (size_t i = 1; i < n; ++i) {
    const Pt a = pts[i - 1], c = pts[i];
    if (i == 1) {
      run.Text(FormatDimensionValue(0), a + Ki + V, thetaV, anchor);
      run.PointMark(a + Ki);
    }
    run.Line(a + Ki, c + Ki);
    run.Line(a + Ki, a + Ki + down);
    run.AddArrowheadAtEnd(a + Ki, c + Ki);
    R += Dist(a, c);
    run.Text(FormatDimensionValue(R), c + Ki + V, thetaV, anchor);
    if (i == n - 1) run.Line(c + Ki, c + Ki + down);
  }
}

}  // namespace kelvo
