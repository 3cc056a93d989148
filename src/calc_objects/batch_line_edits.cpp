// Batch stretch, batch partial erase and the arc partial erase.
#include "calc_objects/batch_line_edits.h"

#include "geometry/arc_ellipse.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {
namespace {

constexpr double kFenceReach = 100000.0;
constexpr double kSamePoint = 1e-4;
constexpr int kBaseChords = 100;
// A crossing found again on the next chord (the line passes through a chord's end) is the same
// crossing, not a second one.
constexpr double kSameCrossing = 1e-9;
// The smallest arc sweep kept, below which the piece would read as a whole figure.
constexpr double kMinPieceSweep = 1e-4;

struct Pt {
  double x = 0, y = 0;
};

double Dist(const Pt& a, const Pt& b) { return PointDistance(a.x, a.y, b.x, b.y); }

bool FenceCrosses(const RSendata2& f, const Pt& a, const Pt& b) {
  return SegmentsCross(f.x1, f.y1, f.x2, f.y2, a.x, a.y, b.x, b.y);
}

RLinedata WithEnds(const RLinedata& L, const Pt& a, const Pt& b) {
  RLinedata out = L;
  out.x1 = a.x, out.y1 = a.y, out.x2 = b.x, out.y2 = b.y;
  return out;
}

// The difference of two directions, folded so that 0 and 360 count as the same direction.
double DirectionDifference(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 360.0 - d);
}

}  // namespace

RSendata2 BatchRangeLine(double bx1, double by1, double bx2, double by2, double sx, double sy, double ex, double ey) {
  RSendata2 range{sx, sy, ex, ey};
  if (std::fabs(sx - ex) < kSamePoint && std::fabs(sy - ey) < kSamePoint) {
    double fx = sx, fy = sy;
    if (PerpendicularFoot(bx1, by1, bx2, by2, sx, sy, fx, fy)) {
      const TpointDblDbl p = ParallelLineNearOrFar(true, bx1, by1, bx2, by2, sx, sy, PointDistance(sx, sy, fx, fy));
      range = {p.x1, p.y1, p.x2, p.y2};
    }
  }
  const double a = AngleOfVector(range.x1, range.y1, range.x2, range.y2);
  RSendata2 fence;
  PolarPoint(NormalizeAngle(a + 180), kFenceReach, range.x1, range.y1, fence.x1, fence.y1);
  PolarPoint(a, kFenceReach, range.x2, range.y2, fence.x2, fence.y2);
  return fence;
}

// ---- Tcommand_a ------------------------------------------------------------------------------

Tcommand_a::Tcommand_a(const Rdata& base, double sx, double sy, double ex, double ey) {
  SinsikuMaeLine.resize(1);
  FSinsikuatoLine.resize(1);
  double bx1 = base.x1, by1 = base.y1, bx2 = base.x2, by2 = base.y2;
  if (base.ztyp == Dren) {
    // A single pick point with a curved base: the fence runs through the point across the radius
    // toward it, the curve's own parallel there.
    const double dx = sx - base.ex1, dy = sy - base.ey1;
    bx1 = base.ex1, by1 = base.ey1;
    if (std::hypot(dx, dy) > 0) bx2 = base.ex1 - dy, by2 = base.ey1 + dx;
    else bx2 = base.ex1 + 1, by2 = base.ey1;
  }
  haniLine = BatchRangeLine(bx1, by1, bx2, by2, sx, sy, ex, ey);
  if (base.ztyp == DrSen) {
    kizyunLine.push_back({base.x1, base.y1, base.x2, base.y2});
  } else if (base.ztyp == Dren) {
    Sen_EnHan = true;
    En_data = base;
    const double s = base.kaisikaku, e = base.syurokaku;
    const double sweep = e > s ? e - s : std::fabs(e + 360 - s);
    std::array<Pt, kBaseChords + 1> p{};
    for (int i = 0; i <= kBaseChords; ++i)
      EllipsePointAtParam(s + i * sweep / kBaseChords, base.katamuki, base.r, base.r * base.henpei, base.ex1,
                          base.ey1, p[static_cast<size_t>(i)].x, p[static_cast<size_t>(i)].y);
    for (size_t i = 0; i < kBaseChords; ++i) kizyunLine.push_back({p[i].x, p[i].y, p[i + 1].x, p[i + 1].y});
  }
}

void Tcommand_a::Add(uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay, double x1, double y1, double x2, double y2) {
  SinsikuMaeLine.push_back({typ, col, glp, lay, x1, y1, x2, y2});
  ++Fichi;
}

void Tcommand_a::clear() {
  SinsikuMaeLine.assign(1, RLinedata{});
  FSinsikuatoLine.assign(1, RLinedata{});
  Fichi = 0;
}

void Tcommand_a::keisan() {
  if (Fichi == 0) return;
  FSinsikuatoLine.assign(static_cast<size_t>(Fichi) + 1, RLinedata{});
  for (size_t k = 1; k <= static_cast<size_t>(Fichi); ++k) {
    const RLinedata& L = SinsikuMaeLine[k];
    if (kizyunLine.empty()) FSinsikuatoLine[k] = L;
    else FSinsikuatoLine[k] = Sen_EnHan ? OnArcBase(L) : OnLineBase(L);
  }
}

RLinedata Tcommand_a::OnLineBase(const RLinedata& L) const {
  const RSendata2& b = kizyunLine.front();
  Pt X;
  if (!LineLineIntersection(L.x1, L.y1, L.x2, L.y2, b.x1, b.y1, b.x2, b.y2, X.x, X.y)) return L;
  const Pt p1{L.x1, L.y1}, p2{L.x2, L.y2};
  return FenceCrosses(haniLine, p1, X) ? WithEnds(L, p1, X) : WithEnds(L, X, p2);
}

RLinedata Tcommand_a::OnArcBase(const RLinedata& L) const {
  const Pt p1{L.x1, L.y1}, p2{L.x2, L.y2};
  // The crossings with the chords, walking from the arc's start: the first two.
  Pt P1, P2;
  int hits = 0;
  for (const RSendata2& c : kizyunLine) {
    Pt h;
    if (!LineSegmentIntersection(L.x1, L.y1, L.x2, L.y2, c.x1, c.y1, c.x2, c.y2, h.x, h.y)) continue;
    if (hits == 1 && Dist(h, P1) <= kSameCrossing) continue;
    (hits == 0 ? P1 : P2) = h;
    if (++hits == 2) break;
  }
  if (hits == 0) return L;
  const bool oneHit = hits == 1;
  if (oneHit) P2 = P1;
  // Which side: the fence crossing both pieces from p1 keeps p1, otherwise p2.
  double diff = 0;
  Pt Q;
  if (LineLineIntersection(L.x1, L.y1, L.x2, L.y2, haniLine.x1, haniLine.y1, haniLine.x2, haniLine.y2, Q.x, Q.y))
    diff = DirectionDifference(AngleOfVector(Q.x, Q.y, P1.x, P1.y), AngleOfVector(Q.x, Q.y, P2.x, P2.y));
  const bool nearSide = FenceCrosses(haniLine, p1, P1) && FenceCrosses(haniLine, p1, P2);
  const Pt kept = nearSide ? p1 : p2;
  const Rdata& e = En_data;
  if (std::fabs(e.henpei - 1) < 0.001) {
    // A circle: the exact crossings in place of the chord crossings.
    const TpointDblDbl gi = LineCircleIntersection(L.x1, L.y1, L.x2, L.y2, e.ex1, e.ey1, e.r);
    if (gi.x1 == kNoPoint && gi.y1 == kNoPoint) return L;
    const Pt G{gi.x1, gi.y1}, I{gi.x2, gi.y2};
    const Pt hit = P1;
    if (Dist(kept, G) <= Dist(kept, I)) P1 = G, P2 = I;
    else P1 = I, P2 = G;
    if (oneHit) {
      if (Dist(G, hit) < 0.3 * e.r) P1 = P2 = G;
      else if (Dist(I, hit) < 0.3 * e.r) P1 = P2 = I;
    }
  }
  if (diff < 0.1 || oneHit) {
    const Pt c = Dist(kept, P1) <= Dist(kept, P2) ? P1 : P2;
    return nearSide ? WithEnds(L, p1, c) : WithEnds(L, c, p2);
  }
  return WithEnds(L, P1, P2);
}

// ---- Tcommand_b ------------------------------------------------------------------------------

Tcommand_b::Tcommand_b(double k1x1, double k1y1, double k1x2, double k1y2, double k2x1, double k2y1, double k2x2,
                       double k2y2, double sx, double sy, double ex, double ey)
    : kizyunLine{k1x1, k1y1, k1x2, k1y2}, kizyunLine2{k2x1, k2y1, k2x2, k2y2} {
  haniLine = BatchRangeLine(k1x1, k1y1, k1x2, k1y2, sx, sy, ex, ey);
  SinsikuMaeLine.resize(1);
  FSinsikuatoLine.resize(1);
}

void Tcommand_b::Add(uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay, double x1, double y1, double x2, double y2) {
  SinsikuMaeLine.push_back({typ, col, glp, lay, x1, y1, x2, y2});
  ++_ichi;
}

void Tcommand_b::clear() {
  SinsikuMaeLine.assign(1, RLinedata{});
  FSinsikuatoLine.assign(1, RLinedata{});
  _ichi = 0;
}

void Tcommand_b::keisan() {
  if (_ichi == 0) return;
  constexpr double kMinOuter = 0.001;
  FSinsikuatoLine.assign(1, RLinedata{});
  for (size_t k = 1; k <= static_cast<size_t>(_ichi); ++k) {
    const RLinedata& L = SinsikuMaeLine[k];
    const RSendata2 &b1 = kizyunLine, &b2 = kizyunLine2;
    Pt X1, X2;
    const bool c1 = SegmentIntersection(L.x1, L.y1, L.x2, L.y2, b1.x1, b1.y1, b1.x2, b1.y2, X1.x, X1.y);
    const bool c2 = SegmentIntersection(L.x1, L.y1, L.x2, L.y2, b2.x1, b2.y1, b2.x2, b2.y2, X2.x, X2.y);
    if (!c1 || !c2) {
      FSinsikuatoLine.push_back(L);
      continue;
    }
    if (FenceCrosses(haniLine, X1, X2)) {
      FSinsikuatoLine.push_back(WithEnds(L, X1, X2));
      continue;
    }
    const Pt p1{L.x1, L.y1}, p2{L.x2, L.y2};
    // Each outer part runs from the crossing nearer to the end out to that end.
    const bool x1First = Dist(p1, X2) > Dist(p1, X1);
    const Pt& near1 = x1First ? X1 : X2;
    const Pt& near2 = x1First ? X2 : X1;
    if (Dist(p1, near1) > kMinOuter) FSinsikuatoLine.push_back(WithEnds(L, near1, p1));
    if (Dist(p2, near2) > kMinOuter) FSinsikuatoLine.push_back(WithEnds(L, near2, p2));
  }
  Fkazu = static_cast<int32_t>(FSinsikuatoLine.size()) - 1;
}

// ---- Tcommand_c ------------------------------------------------------------------------------

Tcommand_c::Tcommand_c(uint8_t type, double sx, double sy, double ex, double ey)
    : sit_x(sx), sit_y(sy), syu_x(ex), syu_y(ey), Setu_Type(type) {}

void Tcommand_c::Add(uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay, double ex1, double ey1, double r,
                     double henpei, double kaisikaku, double syurokaku, double katamuki) {
  MaeEn = {typ, col, glp, lay, ex1, ey1, r, henpei, kaisikaku, syurokaku, katamuki};
}

void Tcommand_c::Push(double from, double to, bool ofWhole) {
  // Equal angles make a whole figure: the piece left of a whole figure when the two points share
  // their direction. Otherwise a piece from an angle to nearly the same angle has no length, and
  // a piece of an arc cannot run round the whole figure either (its end then lies a rounding
  // error before its start, at one of the arc's own ends).
  const double sweep = ArcSweepAngle(from, to);
  if (!(ofWhole && from == to)) {
    const double length = MaeEn.r * std::max(1.0, std::fabs(MaeEn.henpei)) * sweep * kDegToRad;
    if (sweep < kMinPieceSweep || length < kMinCutPieceLength) return;
    if (!ofWhole && sweep > 360 - kMinPieceSweep) return;
  }
  REendata piece = MaeEn;
  piece.kaisikaku = from;
  piece.syurokaku = to;
  FSinsikuatoEn.push_back(piece);
}

void Tcommand_c::keisan() {
  FSinsikuatoEn.clear();
  Fkazu = -1;
  const REendata& m = MaeEn;
  double a0 = AngleOfVector(m.ex1, m.ey1, sit_x, sit_y);
  double a1 = AngleOfVector(m.ex1, m.ey1, syu_x, syu_y);
  if (m.henpei != 1) {
    a0 = EllipseParamAngle(a0, m.katamuki, m.r, m.r * m.henpei);
    a1 = EllipseParamAngle(a1, m.katamuki, m.r, m.r * m.henpei);
  }
  const auto w = [&](double a) { return NormalizeAngle(a - m.katamuki); };
  const double s = m.kaisikaku, e = m.syurokaku;
  if (Setu_Type == 0) {
    const bool whole = std::fabs(s - e) < 1e-5;
    if (whole || (a0 >= a1 && a0 - a1 < 180) || (a0 < a1 && a1 - a0 > 180)) {
      Push(w(a1), w(a0), whole);
    } else {
      Push(w(a1), e);
      Push(s, w(a0));
    }
  } else if (Setu_Type == 1) {
    // The gap is the short sweep between the two directions, whichever side the first lies on.
    const bool forward = ArcSweepAngle(a0, a1) <= 180;
    const double lo = w(forward ? a0 : a1), hi = w(forward ? a1 : a0);
    const double gap = ArcSweepAngle(lo, hi);
    if (std::fabs(s - e) < 1e-4) {
      // A whole figure opens into one arc from the gap's end round to its start; without a gap
      // it stays whole.
      Push(hi, gap == 0 ? hi : lo, true);
    } else {
      // What of [s, e] lies outside the gap, in sweeps counted from s: the kept sweep starts at
      // the gap's end and runs 360 - gap round to the gap's start.
      const double span = ArcSweepAngle(s, e);
      const double k0 = ArcSweepAngle(s, hi), kl = 360 - gap;
      std::array<std::pair<double, double>, 2> parts{};
      size_t n = 0;
      const auto take = [&](double u, double v) {
        u = std::max(u, 0.0), v = std::min(v, span);
        if (v > u) parts[n++] = {u, v};
      };
      if (k0 + kl <= 360) {
        take(k0, k0 + kl);
      } else {
        take(k0, 360);
        take(0, k0 + kl - 360);
      }
      // The piece that keeps the end first, then the one that keeps the start.
      if (n == 2 && parts[0].first < parts[1].first) std::swap(parts[0], parts[1]);
      for (size_t i = 0; i < n; ++i) {
        const double from = parts[i].first == 0 ? s : NormalizeAngle(s + parts[i].first);
        const double to = parts[i].second == span ? e : NormalizeAngle(s + parts[i].second);
        Push(from, to);
      }
    }
  }
  Fkazu = static_cast<int32_t>(FSinsikuatoEn.size()) - 1;
}

}  // namespace kelvo
