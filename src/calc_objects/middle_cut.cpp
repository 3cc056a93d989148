// The middle cut and the cut at crossings: the pick of the line, crossings with lines and arcs on
// each half, the pieces that remain, and the work list of the cut at crossings.
#include "calc_objects/middle_cut.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {
namespace {

// Chords an offered arc is broken into for its crossing test.
constexpr int kArcChords = 46;

// The crossing of two segments, both parameters in [0, 1]; parallel ones (|D| <= 1e-12) none.
bool SegmentsMeet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                  double& px, double& py) {
  const double ux = bx - ax, uy = by - ay, vx = dx - cx, vy = dy - cy;
  const double D = ux * vy - uy * vx;
  if (std::fabs(D) <= 1e-12) return false;
  const double wx = cx - ax, wy = cy - ay;
  const double t = (wx * vy - wy * vx) / D;
  const double s = (wx * uy - wy * ux) / D;
  if (t < 0 || t > 1 || s < 0 || s > 1) return false;
  px = ax + t * ux;
  py = ay + t * uy;
  return true;
}

bool Near(double x1, double y1, double x2, double y2) { return PointDistance(x1, y1, x2, y2) < 0.000001; }

// A copy of the line with new ends, its marks cleared.
Rdata Piece(const Rdata& line, double x1, double y1, double x2, double y2, uint8_t flg) {
  Rdata d = line;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  d.flg = flg;
  return d;
}

double Length(const Rdata& d) { return PointDistance(d.x1, d.y1, d.x2, d.y2); }

}  // namespace

TSennakanukiobj::TSennakanukiobj(double _x, double _y, const Rdata& _MotosenData, uint8_t _LR) {
  if (_LR >= 2) {
    LLx = _x, LLy = _y;
    MoKazu = -1;
    return;
  }
  Motosen = _MotosenData;
  if (Motosen.ztyp != DrSen) return;
  const double x1 = Motosen.x1, y1 = Motosen.y1, x2 = Motosen.x2, y2 = Motosen.y2;
  const double len2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  // A line without length has no halves to cut, whichever way it would be measured.
  if (!(len2 > 1e-12)) return;
  if (std::fabs(x1 - x2) <= 1e-16) {
    ox = x1, oy = _y;
  } else if (std::fabs(y1 - y2) <= 1e-16) {
    ox = _x, oy = y1;
  } else {
    const double t = ((_x - x1) * (x2 - x1) + (_y - y1) * (y2 - y1)) / len2;
    ox = x1 + t * (x2 - x1);
    oy = y1 + t * (y2 - y1);
  }
  FHantei = true;
  LR = _LR;
  Lx1 = Rx1 = ox;
  Ly1 = Ry1 = oy;
  Lx2 = LLx = x1, Ly2 = LLy = y1;
  Rx2 = RRx = x2, Ry2 = RRy = y2;
  En_han = 0;
}

bool TSennakanukiobj::SegmentArcCrossing(double a1x, double a1y, double a2x, double a2y, const Rdata& e,
                                         double& px, double& py) {
  if (PointDistance(a1x, a1y, a2x, a2y) == 0) return false;
  double fx = 0, fy = 0;
  if (!PerpendicularFoot(a1x, a1y, a2x, a2y, e.ex1, e.ey1, fx, fy)) return false;
  // An ellipse flattened by more than 1 reaches out to r * flattening across its tilt, so lines
  // beyond r may still meet it.
  const bool circle = e.henpei == 1.0;
  const double reach = circle ? e.r : e.r * std::max(e.henpei, 1.0);
  if (PointDistance(fx, fy, e.ex1, e.ey1) > reach) return false;
  const TpointDblDbl two = LineCircleIntersection(a1x, a1y, a2x, a2y, e.ex1, e.ey1, reach);
  if (two.x1 <= kNoPoint + 1 && two.y1 <= kNoPoint + 1) return false;

  std::array<Tpointdbl, kArcChords + 1> pts{};
  ArcToPoints(pts, e.ex1, e.ey1, e.r, e.henpei, e.kaisikaku, e.syurokaku, e.katamuki);
  int hits = 0;
  Tpointdbl Q[2];
  const double ux = a2x - a1x, uy = a2y - a1y;
  for (int k = 0; k < kArcChords; ++k) {
    const Tpointdbl& P0 = pts[static_cast<size_t>(k)];
    const Tpointdbl& P1 = pts[static_cast<size_t>(k) + 1];
    const double vx = P1.x - P0.x, vy = P1.y - P0.y;
    const double D = ux * vy - uy * vx;
    if (std::fabs(D) <= 1e-16) continue;
    const double wx = P0.x - a1x, wy = P0.y - a1y;
    const double t = (wx * vy - wy * vx) / D;
    const double s = (wx * uy - wy * ux) / D;
    if (t < -0.05 || t > 1.05 || s < 0 || s > 1) continue;
    double qx = 0, qy = 0;
    if (!LineLineIntersection(a1x, a1y, a2x, a2y, P0.x, P0.y, P1.x, P1.y, qx, qy)) continue;
    // A line through a corner of the polygon meets the two chords there: one crossing, not two
    // (else a line through a circle's centre would find three or four and no cut at all).
    bool again = false;
    for (int h = 0; h < std::min(hits, 2); ++h)
      again = again || PointDistance(Q[h].x, Q[h].y, qx, qy) <= 1e-9 * (1 + e.r);
    if (again) continue;
    if (hits < 2) Q[hits] = {qx, qy};
    ++hits;
  }
  if (hits != 1 && hits != 2) return false;

  // The reference the exact point is chosen by: the one chord crossing, or the start of the segment.
  Tpointdbl ref = Q[0];
  if (hits == 2) {
    if (circle) {
      ref = {a1x, a1y};
    } else if (!(PointDistance(Q[0].x, Q[0].y, a1x, a1y) < PointDistance(Q[1].x, Q[1].y, a1x, a1y))) {
      ref = Q[1];
    }
  }
  if (circle) {
    const bool first = PointDistance(two.x1, two.y1, ref.x, ref.y) < PointDistance(two.x2, two.y2, ref.x, ref.y);
    px = first ? two.x1 : two.x2;
    py = first ? two.y1 : two.y2;
    return true;
  }
  TpointDblDbl r{kNoPoint, kNoPoint, kNoPoint, kNoPoint};
  NearestLineArcIntersection(a1x, a1y, a2x, a2y, e.r, e.ex1, e.ey1, e.kaisikaku, e.syurokaku, e.katamuki, e.henpei,
                             ref.x, ref.y, r);
  if (r.x1 <= kNoPoint + 1 && r.y1 <= kNoPoint + 1) return false;
  px = r.x1;
  py = r.y1;
  return true;
}

void TSennakanukiobj::Add(const Rdata& d) {
  if (!FHantei) return;
  double px = 0, py = 0;
  if (d.ztyp == DrSen) {
    if (SegmentsMeet(ox, oy, LLx, LLy, d.x1, d.y1, d.x2, d.y2, px, py)) {
      ++L_atari;
      if (PointDistance(ox, oy, px, py) <= PointDistance(ox, oy, Lx2, Ly2)) Lx2 = px, Ly2 = py;
    } else if (SegmentsMeet(ox, oy, RRx, RRy, d.x1, d.y1, d.x2, d.y2, px, py)) {
      ++R_atari;
      if (PointDistance(ox, oy, px, py) <= PointDistance(ox, oy, Rx2, Ry2)) Rx2 = px, Ry2 = py;
    }
    return;
  }
  if (d.ztyp != Dren) return;
  if (SegmentArcCrossing(ox, oy, LLx, LLy, d, px, py)) {
    ++L_atari;
    if (PointDistance(ox, oy, px, py) < PointDistance(ox, oy, Lx2, Ly2)) Lx2 = px, Ly2 = py;
  }
  if (SegmentArcCrossing(ox, oy, RRx, RRy, d, px, py)) {
    ++R_atari;
    if (PointDistance(ox, oy, px, py) < PointDistance(ox, oy, Rx2, Ry2)) Rx2 = px, Ry2 = py;
  }
}

void TSennakanukiobj::KeiSan() {
  FNSenData.clear();
  if (!FHantei) return;
  const Rdata& m = Motosen;
  const double Ax = LLx, Ay = LLy, Bx = RRx, By = RRy;
  const double CAx = Lx2, CAy = Ly2, CBx = Rx2, CBy = Ry2;
  const bool left = L_atari != 0, right = R_atari != 0;
  // A piece with new ends too short to see is left out; the whole line always stays.
  auto cut = [&](double x1, double y1, double x2, double y2) {
    const Rdata p = Piece(m, x1, y1, x2, y2, 0);
    if (Length(p) >= kMinCutPieceLength) FNSenData.push_back(p);
  };
  auto whole = [&](double x1, double y1, double x2, double y2) { FNSenData.push_back(Piece(m, x1, y1, x2, y2, 0)); };

  if (LR == 0) {
    if (!left && !right) whole(Ax, Ay, Bx, By);
    else if (left && right) cut(CAx, CAy, CBx, CBy);
    else cut(CBx, CBy, CAx, CAy);
    return;
  }
  if (!left && !right) return;
  if (!left) {
    if (Near(CBx, CBy, Bx, By)) whole(Bx, By, Ax, Ay);
    else cut(Bx, By, CBx, CBy);
    return;
  }
  if (!right) {
    if (Near(CAx, CAy, Ax, Ay)) whole(Ax, Ay, Bx, By);
    else cut(Ax, Ay, CAx, CAy);
    return;
  }
  if (Near(CAx, CAy, Ax, Ay) && Near(CBx, CBy, Bx, By)) {
    whole(Ax, Ay, Bx, By);
    return;
  }
  cut(CAx, CAy, Ax, Ay);
  cut(CBx, CBy, Bx, By);
}

void TSennakanukiobj::KoAdd(const Rdata& d) {
  if (d.ztyp != DrSen) return;
  ++MoKazu;
  motoData.push_back(d);
  Rdata& c = motoData.back();
  const double a = KoHani_a;
  const double left = std::min(LLx - a, LLx + a), right = std::max(LLx - a, LLx + a);
  const double bottom = std::min(LLy - a, LLy + a), top = std::max(LLy - a, LLy + a);
  bool passes = false;
  if (!(c.x1 == c.x2 && c.y1 == c.y2)) {
    passes = std::max(c.x1, c.x2) > left && std::min(c.x1, c.x2) < right && std::max(c.y1, c.y2) > bottom &&
             std::min(c.y1, c.y2) < top;
    const double half = std::fabs(a) * std::sqrt(2.0);
    if (!passes && half < 0.0001) {
      double fx = 0, fy = 0;
      if (PerpendicularFoot(c.x1, c.y1, c.x2, c.y2, LLx, LLy, fx, fy)) {
        const double dist = PointDistance(LLx, LLy, fx, fy);
        passes = dist > 0 && dist <= half;
      }
    }
  }
  c.flg = passes ? 0 : 1;
}

void TSennakanukiobj::kosetuKeiSan() {
  FNSenData.clear();
  const int32_t n = static_cast<int32_t>(motoData.size());
  const int32_t low = n <= 11 ? 0 : (n - 1) / 2 - 1;
  for (int32_t i = 0; i < n; ++i) {
    Rdata& li = motoData[static_cast<size_t>(i)];
    if (li.flg != 0) continue;
    for (int32_t j = n - 1; j >= low; --j) {
      if (j == i) continue;
      const Rdata& lj = motoData[static_cast<size_t>(j)];
      const double D = (li.x2 - li.x1) * (lj.y2 - lj.y1) - (li.y2 - li.y1) * (lj.x2 - lj.x1);
      if (std::fabs(D) <= 1e-12) continue;
      const double t = ((li.y1 - lj.y1) * (lj.x2 - lj.x1) - (li.x1 - lj.x1) * (lj.y2 - lj.y1)) / D;
      const double px = li.x1 + t * (li.x2 - li.x1), py = li.y1 + t * (li.y2 - li.y1);
      li.flg = 10;
      // A crossing at an end leaves one piece: the other would have no length.
      const Rdata a = Piece(li, px, py, li.x2, li.y2, 2);
      const Rdata b = Piece(li, li.x1, li.y1, px, py, 2);
      const size_t before = FNSenData.size();
      if (Length(a) >= kMinCutPieceLength) FNSenData.push_back(a);
      if (Length(b) >= kMinCutPieceLength) FNSenData.push_back(b);
      // A line too short for either piece stays as it was rather than vanishing.
      if (FNSenData.size() == before) FNSenData.push_back(Piece(li, li.x1, li.y1, li.x2, li.y2, 2));
      break;
    }
  }
  for (const Rdata& d : motoData) {
    if (d.flg == 0 || d.flg == 1) {
      Rdata c = d;
      c.flg = 0;
      FNSenData.push_back(c);
    }
  }
  MoKazu = -1;
  motoData.clear();
}

}  // namespace kelvo
