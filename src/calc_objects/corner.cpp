// The corner object: construction, input slots, the classification of two lines, the corner of
// two lines and the corner in a chain of offset lines.
#include "calc_objects/corner.h"

#include "calc_objects/calc_support.h"
#include "calc_objects/corner_support.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

using calc_detail::CrossingOfLines;
using calc_detail::End;
using calc_detail::KeepStartAtCorner;
using calc_detail::Length;
using calc_detail::Start;

Ttremingobj::Ttremingobj(double _ax1, double _ay1, double _ax2, double _ay2, double _SikakuHani,
                         uint8_t _typ)
    : ax1(_ax1), ay1(_ay1), ax2(_ax2), ay2(_ay2), SikakuHani(_SikakuHani) {
  if (_typ != 0) {
    ax = ax1, ay = ay1, bx = ax2, by = ay2;
  } else {
    ax = ax2, ay = ay2, bx = ax1, by = ay1;
  }
}

void Ttremingobj::Seninput(double _x1, double _y1, double _x2, double _y2, uint8_t _typ,
                           uint8_t _col, uint8_t _glp, uint8_t _lay, uint8_t ichi) {
  if (ichi > 1) return;
  RSendata& s = sendata[ichi];
  s.x1 = _x1, s.y1 = _y1, s.x2 = _x2, s.y2 = _y2;
  s.typ = _typ, s.col = _col, s.glp = _glp, s.lay = _lay;
  FKekasendata[ichi] = s;
}

void Ttremingobj::FukuSeninput(double _x1, double _y1, double _x2, double _y2, uint8_t _typ,
                               uint8_t _col, uint8_t _glp, uint8_t _lay, uint8_t ichi,
                               uint8_t _flg) {
  if (ichi > 1) return;
  sendata[ichi].flg = _flg;
  Seninput(_x1, _y1, _x2, _y2, _typ, _col, _glp, _lay, ichi);
}

void Ttremingobj::Eninput(double _ex, double _ey, double _er, double _henpei, double _kaisikaku,
                          double _syurokaku, double _katamuki, uint8_t _typ, uint8_t _col,
                          uint8_t _glp, uint8_t _lay, uint8_t ichi) {
  if (ichi > 1) return;
  endata[ichi] = Renkodata{_ex, _ey, _er, _henpei, _kaisikaku, _syurokaku, _katamuki,
                           _typ, _col, _glp, _lay};
  FKekaendata[ichi] = endata[ichi];
}

double Ttremingobj::WrapAngle(double a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

Ttremingobj::Results Ttremingobj::Save() const { return {Delsendata, FKekaendata, FKekasendata}; }

void Ttremingobj::Refuse(const Results& saved) {
  Delsendata = saved.del;
  FKekaendata = saved.en;
  FKekasendata = saved.sen;
  FKekaTyp = kKekaNoCorner;
}

Ttremingobj::LinePair Ttremingobj::ClassifyLinePair() {
  LinePair p;
  const RSendata& l0 = sendata[0];
  const RSendata& l1 = sendata[1];
  const bool f0 = PerpendicularFoot(l0.x1, l0.y1, l0.x2, l0.y2, ax1, ay1, p.F0.x, p.F0.y);
  const bool f1 = PerpendicularFoot(l1.x1, l1.y1, l1.x2, l1.y2, ax2, ay2, p.F1.x, p.F1.y);
  p.feet = f0 && f1;

  const Tpointdbl A0 = Start(l0), B0 = End(l0), A1 = Start(l1), B1 = End(l1);
  if (CrossingOfLines(A0, B0, A1, B1, p.S)) {
    p.kind = PairKind::Crossing;
    return p;
  }
  // Parallel: collinear when the directions from A0 to both ends of line 1 agree with line 1's
  // own direction, either way round. An end of line 1 lying on A0 itself agrees: lines that
  // continue one another end to end are joined at any angle, not only along the axes.
  const double N = AngleOfVector(A0.x, A0.y, A1.x, A1.y);
  const double Y = AngleOfVector(A0.x, A0.y, B1.x, B1.y);
  const double D = AngleOfVector(A1.x, A1.y, B1.x, B1.y);
  auto along = [](double u, double v) {
    const double d = calc_detail::AngleBetween(u, v);
    return d < 0.01 || 180 - d < 0.01;
  };
  const bool onA1 = A0.x == A1.x && A0.y == A1.y, onB1 = A0.x == B1.x && A0.y == B1.y;
  if (!((onA1 || along(N, D)) && (onB1 || along(Y, D)))) {
    p.kind = PairKind::Parallel;
    return p;
  }
  p.kind = PairKind::Collinear;
  const Tpointdbl pairs[6][2] = {{A0, A1}, {A0, B1}, {A1, B0}, {B0, B1}, {A0, B0}, {A1, B1}};
  int best = 0;
  double bestLen = -1;
  for (int i = 0; i < 6; ++i) {
    const double d = PointDistance(pairs[i][0].x, pairs[i][0].y, pairs[i][1].x, pairs[i][1].y);
    if (d > bestLen) {
      bestLen = d;
      best = i;
    }
  }
  RSendata& out = FKekasendata[0];
  out.x1 = pairs[best][0].x, out.y1 = pairs[best][0].y;
  out.x2 = pairs[best][1].x, out.y2 = pairs[best][1].y;
  return p;
}

// Parallel lines get the kind "no corner" and collinear ones the kind "joined" (their spanning
// line is already in FKekasendata[0]); only crossing lines go on to a corner.
bool Ttremingobj::LinesCross(LinePair& p) {
  p = ClassifyLinePair();
  if (p.kind == PairKind::Parallel) {
    FKekaTyp = kKekaNoCorner;
    return false;
  }
  if (p.kind == PairKind::Collinear) {
    FKekaTyp = kKekaJoined;
    return false;
  }
  return true;
}

// Cuts or extends the line of the slot to the corner S, keeping its start or its end point;
// returns the kept end.
Tpointdbl Ttremingobj::CutToCorner(int slot, bool keepStart, const Tpointdbl& S) {
  const RSendata& in = sendata[slot];
  const Tpointdbl kept = keepStart ? Start(in) : End(in);
  const Tpointdbl gone = keepStart ? End(in) : Start(in);
  RSendata& out = FKekasendata[slot];
  out.x1 = kept.x, out.y1 = kept.y, out.x2 = S.x, out.y2 = S.y;
  RSendata& del = Delsendata[slot];
  del.x1 = gone.x, del.y1 = gone.y, del.x2 = S.x, del.y2 = S.y;
  return kept;
}

// Both lines to the crossing, each keeping the end on the side of its pick. The direction
// tolerances are those of the caller: `startTol` for the start point of either line and for
// the end point of the first, `secondEndTol` for the end point of the second.
std::array<Tpointdbl, 2> Ttremingobj::CutBothToCorner(const LinePair& p, double startTol,
                                                      double secondEndTol) {
  const RSendata& l0 = sendata[0];
  const RSendata& l1 = sendata[1];
  return {CutToCorner(0, KeepStartAtCorner(p.S, Start(l0), End(l0), p.F0, startTol, startTol),
                      p.S),
          CutToCorner(1, KeepStartAtCorner(p.S, Start(l1), End(l1), p.F1, startTol,
                                           secondEndTol),
                      p.S)};
}

void Ttremingobj::KeisanSen() {
  const Results saved = Save();
  LinePair p;
  if (!LinesCross(p)) return;
  // A line too short to carry the foot of its pick gives no side to keep.
  if (!p.feet) return Refuse(saved);
  CutBothToCorner(p, 1e-6, 1e-5);
  for (int i = 0; i < 2; ++i) {
    if (!calc_detail::Finite(FKekasendata[i]) || Length(FKekasendata[i]) < kMinResultLength)
      return Refuse(saved);
  }
  FKekaTyp = kKekaCorner;
}

namespace {

// Whether a diagonal of the 0.2 square centred on G crosses the segment P-Q (ends included). The
// rising diagonal, from the lower-left to the upper-right corner, serves; a segment parallel to
// it (a line at 45 or 225 degrees) is tried against the falling diagonal instead, so that such a
// line too keeps the side of its reference point rather than always its end side.
bool DiagonalCrossesSegment(const Tpointdbl& G, const Tpointdbl& P, const Tpointdbl& Q) {
  const double dx2 = Q.x - P.x, dy2 = Q.y - P.y;
  auto crosses = [&](double x1, double y1, double x2, double y2, bool& parallel) {
    const double dx1 = x2 - x1, dy1 = y2 - y1;
    const double c = dx1 * dy2 - dy1 * dx2;
    parallel = std::fabs(c) <= 1e-12;
    if (parallel) return false;
    const double ex = P.x - x1, ey = P.y - y1;
    const double t = (ex * dy2 - ey * dx2) / c;
    const double u = (ex * dy1 - ey * dx1) / c;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
  };
  bool parallel = false;
  const bool rising = crosses(G.x - 0.1, G.y - 0.1, G.x + 0.1, G.y + 0.1, parallel);
  if (!parallel) return rising;
  return crosses(G.x - 0.1, G.y + 0.1, G.x + 0.1, G.y - 0.1, parallel);
}

}  // namespace

void Ttremingobj::KeisanFukusen() {
  const Results saved = Save();
  const LinePair p = ClassifyLinePair();
  if (p.kind != PairKind::Crossing) {
    FKekaTyp = kKekaNoCorner;
    return;
  }
  for (RSendata& s : sendata)
    if (s.flg != 0 && s.flg != 2) s.flg = 0;
  const Tpointdbl S = p.S;
  const RSendata& l0 = sendata[0];
  const RSendata& l1 = sendata[1];
  const Tpointdbl A0 = Start(l0), B0 = End(l0), A1 = Start(l1), B1 = End(l1);

  // Line 0: with flag 2 its second end is the previous corner of the chain and stays.
  bool keep0Start = false;
  if (l0.flg != 2) {
    double f0x = 0, f0y = 0;
    if (!PerpendicularFoot(l0.x1, l0.y1, l0.x2, l0.y2, ax1, ay1, f0x, f0y)) return Refuse(saved);
    const double as = AngleOfVector(S.x, S.y, A0.x, A0.y);
    const double ae = AngleOfVector(S.x, S.y, B0.x, B0.y);
    const double af = AngleOfVector(S.x, S.y, f0x, f0y);
    const double dA = PointDistance(S.x, S.y, A0.x, A0.y);
    const double dB = PointDistance(S.x, S.y, B0.x, B0.y);
    const double f = PointDistance(f0x, f0y, A0.x, A0.y);
    if (calc_detail::AngleBetween(as, ae) < 0.01)
      keep0Start = dA >= dB;
    else if (calc_detail::AngleBetween(as, af) < 0.01)
      keep0Start = !(f > dA && f > dB);
    else
      keep0Start = dB < 0.4 && f > dA && f > dB;
  }
  if (l0.flg == 2) {
    // The line runs from the new corner to its second end point.
    RSendata& out = FKekasendata[0];
    out.x1 = S.x, out.y1 = S.y, out.x2 = B0.x, out.y2 = B0.y;
    RSendata& del = Delsendata[0];
    del.x1 = A0.x, del.y1 = A0.y, del.x2 = S.x, del.y2 = S.y;
  } else {
    CutToCorner(0, keep0Start, S);
  }

  // Line 1, the newest line, always ends at the corner.
  bool keep1Start;
  const double bs = AngleOfVector(S.x, S.y, A1.x, A1.y);
  const double be = AngleOfVector(S.x, S.y, B1.x, B1.y);
  if (calc_detail::AngleBetween(bs, be) < 1e-4) {
    keep1Start = PointDistance(S.x, S.y, A1.x, A1.y) >= PointDistance(S.x, S.y, B1.x, B1.y);
  } else {
    Tpointdbl G;
    if (!PerpendicularFoot(l1.x1, l1.y1, l1.x2, l1.y2, bx, by, G.x, G.y)) return Refuse(saved);
    keep1Start = DiagonalCrossesSegment(G, A1, S);
  }
  CutToCorner(1, keep1Start, S);

  for (int i = 0; i < 2; ++i) {
    if (!calc_detail::Finite(FKekasendata[i]) || Length(FKekasendata[i]) < kMinResultLength)
      return Refuse(saved);
    FKekasendata[i].typ = sendata[i].typ;
    FKekasendata[i].col = sendata[i].col;
    Delsendata[i].typ = sendata[i].typ;
    Delsendata[i].col = sendata[i].col;
  }
  FKekasendata[0].flg = 0;
  FKekasendata[1].flg = 2;
  FKekaTyp = kKekaCorner;
}

}  // namespace kelvo
