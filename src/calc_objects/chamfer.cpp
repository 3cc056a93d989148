// Chamfers of the corner object: straight and arc chamfers by set-back or face length, the L
// notch by two sizes and the fillet by radius.
#include "calc_objects/corner.h"

#include "calc_objects/calc_support.h"
#include "calc_objects/corner_support.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

using calc_detail::CrossingOfLines;
using calc_detail::Start;

namespace {

// The set-back point at distance v from the corner P towards the kept end K (P itself when the
// kept part has no length).
Tpointdbl SetBackPoint(const Tpointdbl& P, const Tpointdbl& K, double v) {
  const double L = PointDistance(K.x, K.y, P.x, P.y);
  if (L == 0) return P;
  return {P.x + (K.x - P.x) * (v / L), P.y + (K.y - P.y) * (v / L)};
}

// A set-back that leaves the trimmed line some length: not negative and shorter than the kept
// part it is cut from.
bool SetBackFits(double v, const Tpointdbl& P, const Tpointdbl& K) {
  return v >= 0 && v <= PointDistance(K.x, K.y, P.x, P.y) - kMinResultLength;
}

// Whether the segment G-H passes through the box of half size h around F.
bool SegmentThroughBox(const Tpointdbl& G, const Tpointdbl& H, const Tpointdbl& F, double h) {
  const double left = F.x - h, right = F.x + h, bottom = F.y - h, top = F.y + h;
  if ((G.x < left && H.x < left) || (G.x > right && H.x > right) ||
      (G.y < bottom && H.y < bottom) || (G.y > top && H.y > top))
    return false;
  if (SegmentTouchesRect(G.x, G.y, H.x, H.y, left, bottom, right, top)) return true;
  const double halfDiag = PointDistance(left, bottom, right, top) / 2;
  if (halfDiag >= 1e-4) return false;
  // A box that is practically a point: the distance of F from the line through G and H.
  const double vx = H.x - G.x, vy = H.y - G.y;
  const double l2 = vx * vx + vy * vy;
  if (l2 == 0) return PointDistance(F.x, F.y, G.x, G.y) <= halfDiag;
  const double t = ((F.x - G.x) * vx + (F.y - G.y) * vy) / l2;
  const double d = PointDistance(F.x, F.y, G.x + t * vx, G.y + t * vy);
  return d > 0 && d <= halfDiag;
}

// Signed position of T along the kept part from the corner S towards the kept end U.
double PositionAlong(const Tpointdbl& S, const Tpointdbl& U, const Tpointdbl& T) {
  const double L = PointDistance(S.x, S.y, U.x, U.y);
  if (L == 0) return 0;
  return ((T.x - S.x) * (U.x - S.x) + (T.y - S.y) * (U.y - S.y)) / L;
}

}  // namespace

double Ttremingobj::SetShorterArc(double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4) {
  const double m = AngleOfVector(x1, y1, x2, y2);
  const double o = AngleOfVector(x3, y3, x4, y4);
  Renkodata& arc = FKekaendata[0];
  const double d = std::fabs(m - o);
  if (d > 180) {
    arc.kaisikaku = std::max(m, o);
    arc.syurokaku = std::min(m, o);
    return 360 - d;
  }
  arc.kaisikaku = std::min(m, o);
  arc.syurokaku = std::max(m, o);
  return d;
}

double Ttremingobj::ChamferLegForFace(double x1, double y1, double x2, double y2, double x3,
                                      double y3, double x4, double y4, double c) {
  const double A = SetShorterArc(x1, y1, x2, y2, x3, y3, x4, y4);
  return c * std::sin((180 - A) / 2 * kDegToRad) / std::sin(A * kDegToRad);
}

bool Ttremingobj::MirrorArcAcrossChord(double x1, double y1, double x2, double y2) {
  Renkodata& arc = FKekaendata[0];
  Tpointdbl S, E;
  PolarPoint(arc.kaisikaku, arc.r, arc.x, arc.y, S.x, S.y);
  PolarPoint(arc.syurokaku, arc.r, arc.x, arc.y, E.x, E.y);
  auto mirror = [&](Tpointdbl& p) {
    double fx = 0, fy = 0;
    if (!PerpendicularFoot(x1, y1, x2, y2, p.x, p.y, fx, fy)) return false;
    p = {2 * fx - p.x, 2 * fy - p.y};
    return true;
  };
  Tpointdbl C{arc.x, arc.y};
  if (!mirror(S) || !mirror(E) || !mirror(C)) return false;
  arc.x = C.x;
  arc.y = C.y;
  arc.kaisikaku = AngleOfVector(C.x, C.y, E.x, E.y);
  arc.syurokaku = AngleOfVector(C.x, C.y, S.x, S.y);
  return true;
}

void Ttremingobj::KeisanMentori(uint8_t _Type, double Size, double _Scale) {
  if (_Type == 4) return KeisanMentoriL(_Type, Size, _Scale);
  if (_Type == 5) return KeisanMentoriHankei(_Type, Size, _Scale);

  const Results saved = Save();
  LinePair p;
  if (!LinesCross(p)) return;
  if (!p.feet) return Refuse(saved);
  // No chamfer reaches across the corner. A size of 0 leaves a sharp corner: both lines end at the
  // crossing and the chamfer line has no length (the commands add none).
  if (!(Size >= 0)) return Refuse(saved);

  const Tpointdbl P = p.S;
  const auto [K0, K1] = CutBothToCorner(p, 1e-7, 1e-6);

  double V = Size;
  if (_Type == 1) {
    V = ChamferLegForFace(P.x, P.y, K0.x, K0.y, P.x, P.y, K1.x, K1.y, Size);
    if (!std::isfinite(V)) return Refuse(saved);
  }
  if (!SetBackFits(V, P, K0) || !SetBackFits(V, P, K1)) return Refuse(saved);

  const Tpointdbl E0 = SetBackPoint(P, K0, V);
  const Tpointdbl E1 = SetBackPoint(P, K1, V);
  FKekasendata[0].x2 = E0.x, FKekasendata[0].y2 = E0.y;
  FKekasendata[1].x2 = E1.x, FKekasendata[1].y2 = E1.y;
  RSendata& face = FKekasendata[2];
  face.x1 = E0.x, face.y1 = E0.y, face.x2 = E1.x, face.y2 = E1.y;
  FKekaTyp = kKekaCorner;
  if (Size == 0) return;  // a sharp corner: no arc

  // The arc through both set-back points, centred on the bisector of the corner.
  const Tpointdbl M{(E0.x + E1.x) / 2, (E0.y + E1.y) / 2};
  const double theta = AngleOfVector(P.x, P.y, M.x, M.y);
  const double d = PointDistance(P.x, P.y, M.x, M.y);
  const double h = PointDistance(E0.x, E0.y, M.x, M.y);
  const double Rp = d - h * (d == 0 ? 0 : h / d);
  Tpointdbl C;
  PolarPoint(theta, Rp, P.x, P.y, C.x, C.y);
  const double R = PointDistance(C.x, C.y, E0.x, E0.y);
  SetShorterArc(C.x, C.y, E0.x, E0.y, C.x, C.y, E1.x, E1.y);
  const bool arcKind = _Type == 2 || _Type == 3;
  if (!(R >= 1e-7)) {
    // The arc kinds would leave a gap between the set-back lines.
    if (arcKind) return Refuse(saved);
    return;
  }
  Renkodata& arc = FKekaendata[0];
  arc.x = C.x, arc.y = C.y, arc.r = R, arc.henpei = 1.0, arc.katamuki = 0;
  arc.typ = arc.col = arc.glp = arc.lay = 1;
  if (_Type == 2 && !MirrorArcAcrossChord(E0.x, E0.y, E1.x, E1.y)) return Refuse(saved);

  for (int i = 0; i < 3; ++i)
    if (!calc_detail::Finite(FKekasendata[i])) return Refuse(saved);
  if (!calc_detail::Finite(arc)) return Refuse(saved);
}

void Ttremingobj::KeisanMentoriL(uint8_t /*_Type*/, double /*Size*/, double _Scale) {
  const Results saved = Save();
  LinePair p;
  if (!LinesCross(p)) return;
  if (!p.feet || _Scale == 0) return Refuse(saved);
  const double b = MentoriB / _Scale;
  const double d = MentoriD / _Scale;

  const Tpointdbl S = p.S;
  const RSendata& l0 = sendata[0];
  const RSendata& l1 = sendata[1];
  const Tpointdbl U0 = CutToCorner(0, SegmentThroughBox(Start(l0), S, p.F0, SikakuHani), S);
  const Tpointdbl U1 = CutToCorner(1, SegmentThroughBox(Start(l1), S, p.F1, SikakuHani), S);
  // Both sides of the notch need a length, and neither may reach past its kept part.
  if (!(b > 0) || !(d > 0) || !SetBackFits(b, S, U0) || !SetBackFits(d, S, U1))
    return Refuse(saved);

  const Tpointdbl E0 = SetBackPoint(S, U0, b);
  const Tpointdbl E1 = SetBackPoint(S, U1, d);
  FKekasendata[0].x2 = E0.x, FKekasendata[0].y2 = E0.y;
  FKekasendata[1].x2 = E1.x, FKekasendata[1].y2 = E1.y;
  const Tpointdbl M{(E0.x + E1.x) / 2, (E0.y + E1.y) / 2};
  const double theta = AngleOfVector(S.x, S.y, M.x, M.y);
  Tpointdbl Q;
  PolarPoint(theta, 2 * PointDistance(S.x, S.y, M.x, M.y), S.x, S.y, Q.x, Q.y);
  RSendata& c0 = FKekasendata[2];
  c0.x1 = E0.x, c0.y1 = E0.y, c0.x2 = Q.x, c0.y2 = Q.y;
  RSendata& c1 = FKekasendata[3];
  c1.x1 = E1.x, c1.y1 = E1.y, c1.x2 = Q.x, c1.y2 = Q.y;
  for (const RSendata& s : FKekasendata)
    if (!calc_detail::Finite(s)) return Refuse(saved);
  FKekaTyp = kKekaCorner;
}

void Ttremingobj::KeisanMentoriHankei(uint8_t /*_Type*/, double Size, double /*_Scale*/) {
  const Results saved = Save();
  LinePair p;
  if (!LinesCross(p)) return;
  const double r = Size;
  if (!p.feet || !(r >= 0)) return Refuse(saved);

  const Tpointdbl S = p.S;
  // Plain variables rather than a structured binding: the lambdas below capture them.
  const auto kept = CutBothToCorner(p, 1e-7, 1e-6);
  const Tpointdbl U0 = kept[0], U1 = kept[1];

  // The centre: the crossing of the two kept parts moved by the radius to one side. The first
  // try moves both to the left of S->U0 and U1->S, which is inside the corner when U1 lies
  // counter-clockwise of U0; when its tangent point on the first line falls behind the corner,
  // the centre is on the outer side and both move to the right instead.
  auto centre = [&](uint8_t side, Tpointdbl& M) {
    const TpointDblDbl o0 = OffsetLineToSide2(side, S.x, S.y, U0.x, U0.y, r);
    const TpointDblDbl o1 = OffsetLineToSide2(side, U1.x, U1.y, S.x, S.y, r);
    return CrossingOfLines({o0.x1, o0.y1}, {o0.x2, o0.y2}, {o1.x1, o1.y1}, {o1.x2, o1.y2}, M);
  };
  auto tangentOnFirst = [&](const Tpointdbl& M) {
    Tpointdbl T = p.F0;
    PerpendicularFoot(U0.x, U0.y, S.x, S.y, M.x, M.y, T.x, T.y);
    return T;
  };
  Tpointdbl M;
  if (!centre(1, M)) return Refuse(saved);
  bool flipped = false;
  if (PositionAlong(S, U0, tangentOnFirst(M)) < 0) {
    Tpointdbl M2;
    if (centre(0, M2)) {
      M = M2;
      flipped = true;
    }
  }

  Tpointdbl T0 = p.F0, T1 = p.F1;
  PerpendicularFoot(U0.x, U0.y, S.x, S.y, M.x, M.y, T0.x, T0.y);
  PerpendicularFoot(U1.x, U1.y, S.x, S.y, M.x, M.y, T1.x, T1.y);
  // Each tangent point must lie on the kept part, leaving the trimmed line some length.
  const double tol = 1e-9;
  const double p0 = PositionAlong(S, U0, T0), p1 = PositionAlong(S, U1, T1);
  if (!(p0 >= -tol && p0 <= PointDistance(S.x, S.y, U0.x, U0.y) - kMinResultLength) ||
      !(p1 >= -tol && p1 <= PointDistance(S.x, S.y, U1.x, U1.y) - kMinResultLength))
    return Refuse(saved);

  FKekasendata[0].x2 = T0.x, FKekasendata[0].y2 = T0.y;
  FKekasendata[1].x2 = T1.x, FKekasendata[1].y2 = T1.y;
  FKekaTyp = kKekaCorner;
  if (!calc_detail::Finite(FKekasendata[0]) || !calc_detail::Finite(FKekasendata[1]))
    return Refuse(saved);
  if (r < 1e-7) return;  // no arc: a sharp corner

  Renkodata& arc = FKekaendata[0];
  const double toT0 = AngleOfVector(M.x, M.y, T0.x, T0.y);
  const double toT1 = AngleOfVector(M.x, M.y, T1.x, T1.y);
  arc.x = M.x, arc.y = M.y, arc.r = r, arc.henpei = 1.0, arc.katamuki = 0;
  arc.kaisikaku = flipped ? toT0 : toT1;
  arc.syurokaku = flipped ? toT1 : toT0;
  arc.typ = arc.col = arc.glp = arc.lay = 1;
  if (!calc_detail::Finite(arc)) return Refuse(saved);
}

}  // namespace kelvo
