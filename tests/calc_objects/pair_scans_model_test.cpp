// The pair scans of the double-line conversion (the corner joints and the crossing cut) and of
// the range offset lines, which take the pairs whose boxes meet from the element-box grid,
// against the scans over all pairs they replaced, kept here whole as the models: on random
// drawings of walls, crossings, touching, collinear and parallel lines, the same records in the
// same order, byte for byte.
#include "calc_objects/calc_support.h"
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/double_line_crossings.h"
#include "calc_objects/double_line_joints.h"
#include "construction_run.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <vector>

namespace kelvo {
namespace {

using calc_detail::BareLine;

// ---- The old crossing cut ----
namespace cut_model {

constexpr double kAtEnd = 1e-9;
constexpr uint8_t kWithEndLines = 3;

struct RCutPoint {
  double x = 0, y = 0;
  double dist = 0;  // from the line's start
};

// Selection with exchange: the first of equal distances met is taken, and the exchange may
// reorder the others. Distinct distances have one order only, which a quicker sort finds;
// only lists holding equal distances are sorted the slow way, to keep the pairing of the
// points that tie.
void SortByDistance(std::vector<RCutPoint>& list, std::vector<RCutPoint>& quick) {
  quick = list;
  std::sort(quick.begin(), quick.end(), [](const RCutPoint& a, const RCutPoint& b) { return a.dist < b.dist; });
  const bool ties = std::adjacent_find(quick.begin(), quick.end(), [](const RCutPoint& a, const RCutPoint& b) {
                      return a.dist == b.dist;
                    }) != quick.end();
  if (!ties) {
    list.swap(quick);
    return;
  }
  for (size_t h = 0; h + 1 < list.size(); ++h) {
    size_t best = h;
    for (size_t k = h + 1; k < list.size(); ++k)
      if (list[best].dist > list[k].dist) best = k;
    std::swap(list[h], list[best]);
  }
}

Rdata Piece(const RCutPoint& a, const RCutPoint& b) { return calc_detail::BareLine(a.x, a.y, b.x, b.y); }

void ModelCutAtCrossings(std::vector<Rdata>& result, std::span<const Rdata> Lines, std::span<const Rdata> Extra,
                    uint8_t Mode) {
  result.clear();
  const size_t n = Lines.size();
  // Each pair is tested once: swapping the lines swaps the two parameters exactly, so the point
  // on each line is the one its own test would give. A line's crossings come in the order of
  // the other line, rising.
  std::vector<std::vector<RCutPoint>> crossings(n);
  for (size_t a = 0; a < n; ++a) {
    const Rdata& A = Lines[a];
    for (size_t b = a + 1; b < n; ++b) {
      const Rdata& B = Lines[b];
      double t, u;
      if (!CrossingParameters(A.x1, A.y1, A.x2, A.y2, B.x1, B.y1, B.x2, B.y2, t, u)) continue;
      // a crossing a hair (1e-9 of the line) past a joined end, where rounding puts the corner
      // of two offsets moved into one point, still counts
      const auto off = [](double v, const Rdata& L) {
        if (v < 0) return !(L.sflg2 != 0 && v >= -1e-9);
        if (v > 1) return !(L.sflg10 != 0 && v <= 1 + 1e-9);
        return false;
      };
      if (off(t, A) || off(u, B)) continue;
      crossings[a].push_back({A.x1 + (A.x2 - A.x1) * t, A.y1 + (A.y2 - A.y1) * t, 0});
      crossings[b].push_back({B.x1 + (B.x2 - B.x1) * u, B.y1 + (B.y2 - B.y1) * u, 0});
    }
  }
  // At most one piece for every two cut points: the records are written once, not moved.
  size_t pieces = Mode == kWithEndLines ? Extra.size() : 0;
  for (const std::vector<RCutPoint>& c : crossings) pieces += (c.size() + 2) / 2;
  result.reserve(pieces);
  std::vector<RCutPoint> list, scratch;
  for (size_t j = 0; j < n; ++j) {
    const Rdata& L = Lines[j];
    const bool cutAtStart = L.sflg2 == 0, cutAtEnd = L.sflg10 == 0;
    list.clear();
    // The other lines from the last down: this order decides the order of equal distances.
    for (auto p = crossings[j].rbegin(); p != crossings[j].rend(); ++p) {
      // A crossing on an end that is itself a cut point would count that point twice and shift
      // the pairing of every later point by one.
      if (cutAtStart && PointDistance(L.x1, L.y1, p->x, p->y) <= kAtEnd) continue;
      if (cutAtEnd && PointDistance(L.x2, L.y2, p->x, p->y) <= kAtEnd) continue;
      list.push_back({p->x, p->y, PointDistance(L.x1, L.y1, p->x, p->y)});
    }
    crossings[j] = {};
    if (cutAtStart) list.push_back({L.x1, L.y1, 0});
    if (cutAtEnd) list.push_back({L.x2, L.y2, PointDistance(L.x1, L.y1, L.x2, L.y2)});
    SortByDistance(list, scratch);
    for (size_t h = 0; h + 1 < list.size(); h += 2) result.push_back(Piece(list[h], list[h + 1]));
  }
  if (Mode == kWithEndLines) result.insert(result.end(), Extra.begin(), Extra.end());
}

}  // namespace cut_model

// ---- The old corner joints ----
namespace joint_model {
using namespace double_lines;

constexpr double kMeetReach = 0.02;  // lines are lengthened by this, and ends match within it

bool At(double x, double y, const Tpointdbl& X) {
  return std::fabs(x - X.x) < kMeetReach && std::fabs(y - X.y) < kMeetReach;
}

using calc_detail::MoveLineEnd;

// k lies to the right of i when k, leaving the joint, turns clockwise from i's direction. (A
// test of whether i's right offset reaches k misses a short k, or one meeting that offset far
// out at a flat or sharp angle, and would then build the corner on the wrong side.)
bool OtherLiesRight(const Rdata& i, const Rdata& k, bool kFromStart) {
  const double ax = i.x2 - i.x1, ay = i.y2 - i.y1;
  const double bx = kFromStart ? k.x2 - k.x1 : k.x1 - k.x2, by = kFromStart ? k.y2 - k.y1 : k.y1 - k.y2;
  return ax * by - ay * bx < 0;
}

// The joint of two ends: states, marks and the corner of the offsets.
void Join(Rdata& li, Rdata& lk, Rdata* oi, Rdata* ok, bool iStart, bool kStart, bool envelope) {
  uint16_t& stateI = iStart ? li.sflg2 : li.sflg10;
  uint16_t& stateK = kStart ? lk.sflg2 : lk.sflg10;
  if (stateI == kFree) {
    stateI = kJoined;
    stateK = kJoined;
  }
  const bool right = OtherLiesRight(li, lk, kStart);
  // Lines running on through the joint (start to end) have their other line on the same side;
  // lines leaving it both ways (start to start, end to end) on opposite sides.
  const bool throughRunning = iStart != kStart;
  const uint8_t markI = right ? kOtherRight : kOtherLeft;
  const uint8_t markK = throughRunning ? markI : (right ? kOtherLeft : kOtherRight);
  uint8_t& sideI = iStart ? li.sflg1 : li.sflg11;
  uint8_t& sideK = kStart ? lk.sflg1 : lk.sflg11;
  if (sideI == 0) sideI = markI;
  if (sideK == 0) sideK = markK;
  // The outer offset of each line lies away from the other line.
  const int outerI = right ? 1 : 0;
  const int outerK = throughRunning ? outerI : 1 - outerI;
  Rdata &Oi = oi[outerI], &Ok = ok[outerK], &Ii = oi[1 - outerI], &Ik = ok[1 - outerK];
  Tpointdbl p;
  if (LineLineIntersection(Oi.x1, Oi.y1, Oi.x2, Oi.y2, Ok.x1, Ok.y1, Ok.x2, Ok.y2, p.x, p.y)) {
    MoveLineEnd(Oi, iStart, p);
    MoveLineEnd(Ok, kStart, p);
  }
  if (envelope) return;
  if (LineSegmentIntersection(Ii.x1, Ii.y1, Ii.x2, Ii.y2, Ok.x1, Ok.y1, Ok.x2, Ok.y2, p.x, p.y))
    MoveLineEnd(Ii, iStart, p);
  if (LineSegmentIntersection(Ik.x1, Ik.y1, Ik.x2, Ik.y2, Oi.x1, Oi.y1, Oi.x2, Oi.y2, p.x, p.y))
    MoveLineEnd(Ik, kStart, p);
}


void ModelJoinCorners(std::vector<Rdata>& lines, std::vector<Rdata>& offsets, bool envelope) {
  const size_t n = lines.size();
  // The copies lengthened for the meeting test; the joints change no line's coordinates.
  std::vector<TpointDblDbl> meet;
  meet.reserve(n);
  for (const Rdata& l : lines) {
    TpointDblDbl m{l.x1, l.y1, l.x2, l.y2};
    LengthenEnds(m.x1, m.y1, m.x2, m.y2, true, true, kMeetReach);
    meet.push_back(m);
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = n; k-- > i + 1;) {
      Rdata &li = lines[i], &lk = lines[k];
      const TpointDblDbl &a = meet[i], &b = meet[k];
      Tpointdbl X;
      if (!SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, X.x, X.y)) continue;
      const bool iStart = At(li.x1, li.y1, X), iEnd = At(li.x2, li.y2, X);
      const bool kStart = At(lk.x1, lk.y1, X), kEnd = At(lk.x2, lk.y2, X);
      Rdata* oi = &offsets[2 * i];
      Rdata* ok = &offsets[2 * k];
      if (iStart && kStart) Join(li, lk, oi, ok, true, true, envelope);
      else if (iStart && kEnd) Join(li, lk, oi, ok, true, false, envelope);
      else if (iEnd && kStart) Join(li, lk, oi, ok, false, true, envelope);
      else if (iEnd && kEnd) Join(li, lk, oi, ok, false, false, envelope);
      // An end on the other line between its ends: no corner, only the state.
      else if (iStart) li.sflg2 = kOnLine;
      else if (iEnd) li.sflg10 = kOnLine;
      else if (kStart) lk.sflg2 = kOnLine;
      else if (kEnd) lk.sflg10 = kOnLine;
    }
  }
}

}  // namespace joint_model

// ---- The old range offset lines ----
namespace range_model {

constexpr double kRay = 50000.0;          // length of the side test's rays
constexpr double kJointReach = 0.02;      // lines are lengthened by this and ends match within it
constexpr int32_t kChordsPerFigure = 5;   // circles and arcs in the side test

// One offset of the working list with its keep flag.
struct Offset {
  TpointDblDbl line;
  bool keep = false;
};

TpointDblDbl LineOf(const Rdata& d) { return {d.x1, d.y1, d.x2, d.y2}; }

// The line lengthened by `by` beyond each end along its direction.
TpointDblDbl Lengthened(const TpointDblDbl& l, double by) {
  const double len = PointDistance(l.x1, l.y1, l.x2, l.y2);
  if (len == 0.0) return l;
  const double ex = (l.x2 - l.x1) / len * by, ey = (l.y2 - l.y1) / len * by;
  return {l.x1 - ex, l.y1 - ey, l.x2 + ex, l.y2 + ey};
}

bool Near(double x, double y, const Tpointdbl& X) {
  return std::fabs(x - X.x) < kJointReach && std::fabs(y - X.y) < kJointReach;
}

// Moves the named ends of both offsets to the crossing of their unbounded lines; parallel
// offsets stay as they are.
void Join(TpointDblDbl& a, bool aStart, TpointDblDbl& b, bool bStart) {
  Tpointdbl p;
  if (!LineLineIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, p.x, p.y)) return;
  calc_detail::MoveLineEnd(a, aStart, p);
  calc_detail::MoveLineEnd(b, bStart, p);
}

// Joins the offsets of lines i and j (R at 2k, L at 2k + 1 of the working list) when the two
// lines, each lengthened by 0.02 (li and lj), cross within 0.02 of an end of each. Collinear and
// parallel lines never cross; T-junctions and crossings in the middle match no end case.
void JointOf(const TpointDblDbl& li, const TpointDblDbl& lj, const TpointDblDbl& a, const TpointDblDbl& b,
             Offset* oi, Offset* oj) {
  Tpointdbl X;
  if (!SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, X.x, X.y)) return;
  const bool iStart = Near(li.x1, li.y1, X), iEnd = Near(li.x2, li.y2, X);
  const bool jStart = Near(lj.x1, lj.y1, X), jEnd = Near(lj.x2, lj.y2, X);
  TpointDblDbl &Ri = oi[0].line, &Li = oi[1].line, &Rj = oj[0].line, &Lj = oj[1].line;
  // Ends that run the same way across the joint take the opposite sides of each other.
  if (iStart && jStart) {
    Join(Li, true, Rj, true);
    Join(Ri, true, Lj, true);
  } else if (iStart && jEnd) {
    Join(Li, true, Lj, false);
    Join(Ri, true, Rj, false);
  } else if (iEnd && jStart) {
    Join(Li, false, Lj, true);
    Join(Ri, false, Rj, true);
  } else if (iEnd && jEnd) {
    Join(Li, false, Rj, false);
    Join(Ri, false, Lj, false);
  }
}

// Odd crossings of the rightward ray, else odd crossings of the upward ray, from the midpoint.
bool InsideBoundaryOf(std::span<const TpointDblDbl> boundary, double x1, double y1, double x2, double y2) {
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const auto oddCrossings = [&](double ex, double ey) {
    bool odd = false;
    for (const TpointDblDbl& s : boundary)
      if (SegmentsCross(mx, my, ex, ey, s.x1, s.y1, s.x2, s.y2)) odd = !odd;
    return odd;
  };
  return oddCrossings(mx + kRay, my) || oddCrossings(mx, my + kRay);
}

// The reach of the figure from its centre in the cursor's 45-degree sector (lower bounds in).
double Reach(double a, const Tpointdbl& G, double maxX, double maxY) {
  if (a >= 337.5 || a < 22.5 || (a >= 157.5 && a < 202.5)) return std::fabs(maxX - G.x);
  if ((a >= 67.5 && a < 112.5) || (a >= 247.5 && a < 292.5)) return std::fabs(maxY - G.y);
  return PointDistance(G.x, G.y, maxX, maxY) / 1.42;
}

// The input lines, and circles and arcs as five chords, as the side test reads them.
std::vector<TpointDblDbl> ModelInputBoundary(const TRenSunpoSenobj& e) {
  std::vector<TpointDblDbl> boundary;
  std::vector<Tpointdbl> chord;
  for (size_t i = 1; i < e.HiroiData.size(); ++i) {
    const Rdata& d = e.HiroiData[i].HitRdata;
    if (d.ztyp == DrSen) {
      boundary.push_back(LineOf(d));
    } else if (d.ztyp == Dren) {
      TRenSunpoSenobj::ArcChordPoints(chord, kChordsPerFigure, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku,
                                      d.katamuki);
      for (size_t k = 1; k < chord.size(); ++k) boundary.push_back({chord[k - 1].x, chord[k - 1].y, chord[k].x, chord[k].y});
    }
  }
  return boundary;
}

std::vector<Rdata> ModelRangeOffsetLines(const TRenSunpoSenobj& e, double end_x, double end_y) {
  std::vector<Rdata> SenData;
  const auto& HiroiData = e.HiroiData;
  const auto& Settings = e.Settings;
  const double Scale = e.Scale;
  const double c = Settings.OffsetDistance / Scale;
  const bool bothSides = Settings.drawing.RangeOffsetSides == 1;

  std::vector<TpointDblDbl> lines;
  lines.reserve(HiroiData.size());
  for (size_t i = 1; i < HiroiData.size(); ++i)
    if (HiroiData[i].HitRdata.ztyp == DrSen) lines.push_back(LineOf(HiroiData[i].HitRdata));
  if (lines.empty()) return SenData;

  // The centre divides by the count of all inputs, circles and arcs included; the reach starts
  // from the first line so that a figure wholly below or left of any fixed start is measured.
  double maxX = std::max(lines[0].x1, lines[0].x2), maxY = std::max(lines[0].y1, lines[0].y2);
  double Sx = 0, Sy = 0;
  for (const TpointDblDbl& l : lines) {
    maxX = std::max({maxX, l.x1, l.x2});
    maxY = std::max({maxY, l.y1, l.y2});
    Sx += (l.x1 + l.x2) / 2;
    Sy += (l.y1 + l.y2) / 2;
  }
  const double m = static_cast<double>(HiroiData.size() - 1);
  const Tpointdbl G{Sx / m, Sy / m};
  const double D = PointDistance(end_x, end_y, G.x, G.y);
  const double a = AngleOfVector(G.x, G.y, end_x, end_y);
  const bool cursorInside = Reach(a, G, maxX, maxY) > D;

  const std::vector<TpointDblDbl> boundary = ModelInputBoundary(e);
  std::vector<Offset> work(lines.size() * 2);
  for (size_t k = 0; k < lines.size(); ++k) {
    const TpointDblDbl& l = lines[k];
    const TpointDblDbl test = OffsetLineToSide(calc_detail::kRight, l.x1, l.y1, l.x2, l.y2, 0.1 / Scale);
    const bool in = InsideBoundaryOf(boundary, test.x1, test.y1, test.x2, test.y2);
    const bool right = cursorInside == in;
    work[2 * k] = {OffsetLineToSide(calc_detail::kRight, l.x1, l.y1, l.x2, l.y2, c), bothSides || right};
    work[2 * k + 1] = {OffsetLineToSide(calc_detail::kLeft, l.x1, l.y1, l.x2, l.y2, c), bothSides || !right};
  }

  // Each joint works on the offsets as the earlier joints left them, so at an end shared by
  // three or more lines the last joint decides.
  std::vector<TpointDblDbl> lengthened;
  lengthened.reserve(lines.size());
  for (const TpointDblDbl& l : lines) lengthened.push_back(Lengthened(l, kJointReach));
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = lines.size() - 1; j > i; --j)
      JointOf(lines[i], lines[j], lengthened[i], lengthened[j], &work[2 * i], &work[2 * j]);

  SenData.reserve(bothSides ? work.size() : lines.size());
  for (const Offset& o : work)
    if (o.keep) SenData.push_back(calc_detail::BareLine(o.line.x1, o.line.y1, o.line.x2, o.line.y2));
  return SenData;
}
}  // namespace range_model

// ---- Random drawings ----

struct Gen {
  std::mt19937 rng;
  explicit Gen(uint32_t seed) : rng(seed) {}
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return Real(0, 1) < p; }
};

// Rooms of four walls meeting at their corners, walls through other walls, T-junctions, slanted
// lines on one straight line (touching, overlapping), repeated and tiny lines; with `odd`, a few
// NaN or infinite ends. `extent` sets the spread: small ones crowd the lines together.
// With `square`, a plan of walls: no slanted lines, but walls skewed by a few least steps or a
// hair, as a selection moved by the least step or drawn a little off square has.
std::vector<Rdata> RandomLines(Gen& g, int n, double extent, bool odd, bool square = false) {
  std::vector<Rdata> out;
  while (static_cast<int>(out.size()) < n) {
    const double x = g.Real(0, extent), y = g.Real(0, extent);
    if (square) {
      const double len = g.Real(0, extent / 3);
      Rdata l = g.Chance(0.5) ? BareLine(x, y, x + len, y) : BareLine(x, y, x, y + len);
      switch (g.Int(0, 5)) {
        case 0: {  // a room, or a wall from the end of another, square to it
          const double w = g.Real(1, extent / 5), h = g.Real(1, extent / 5);
          out.push_back(BareLine(x, y, x + w, y));
          out.push_back(BareLine(x + w, y, x + w, y + h));
          out.push_back(BareLine(x + w, y + h, x, y + h));
          l = BareLine(x, y + h, x, y);
          break;
        }
        case 1:  // a long wall, through others
          l = g.Chance(0.5) ? BareLine(0, y, extent, y) : BareLine(x, 0, x, extent);
          break;
        case 2:  // the same line again, or reversed
          if (!out.empty()) {
            l = out[static_cast<size_t>(g.Int(0, static_cast<int>(out.size()) - 1))];
            if (g.Chance(0.5)) std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
          }
          break;
        case 3:  // skewed by a few least steps, or by a hair
          for (int k = g.Int(1, 3); k > 0; --k) l.x1 = std::nextafter(l.x1, g.Chance(0.5) ? HUGE_VAL : -HUGE_VAL);
          if (g.Chance(0.3)) l.y2 += g.Real(-1, 1) * extent * 1e-7;
          break;
        case 4:  // tiny
          l = BareLine(x, y, x + g.Real(0, 0.03) * g.Int(0, 1), y + g.Real(0, 0.03) * g.Int(0, 1));
          break;
        default:
          break;
      }
      out.push_back(l);
      if (odd && g.Chance(0.02)) out.back().x2 = g.Chance(0.5) ? std::nan("") : -HUGE_VAL;
      continue;
    }
    switch (g.Int(0, 6)) {
      case 0: {  // a room
        const double w = g.Real(1, extent / 5), h = g.Real(1, extent / 5);
        out.push_back(BareLine(x, y, x + w, y));
        out.push_back(BareLine(x + w, y, x + w, y + h));
        out.push_back(BareLine(x + w, y + h, x, y + h));
        out.push_back(BareLine(x, y + h, x, y));
        break;
      }
      case 1:  // a long wall
        out.push_back(g.Chance(0.5) ? BareLine(0, y, extent, y) : BareLine(x, 0, x, extent));
        break;
      case 2: {  // two on one slanted straight line, overlapping or touching
        const double c = g.Real(0, extent), a = g.Real(0, extent), b = a + g.Real(0, extent / 4);
        const double e = g.Chance(0.5) ? b : g.Real(a, b), f = e + g.Real(0, extent / 4);
        out.push_back(BareLine(a, a * 0.7 + c, b, b * 0.7 + c));
        out.push_back(BareLine(e, e * 0.7 + c, f, f * 0.7 + c));
        break;
      }
      case 3:  // the same line again, or reversed
        if (!out.empty()) {
          Rdata l = out[static_cast<size_t>(g.Int(0, static_cast<int>(out.size()) - 1))];
          if (g.Chance(0.5)) std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
          out.push_back(l);
        }
        break;
      case 4: {  // from the end of another line
        if (out.empty()) break;
        const Rdata& l = out[static_cast<size_t>(g.Int(0, static_cast<int>(out.size()) - 1))];
        const double a = g.Real(0, 2 * M_PI), len = g.Real(0.01, extent / 5);
        out.push_back(BareLine(l.x2, l.y2, l.x2 + len * std::cos(a), l.y2 + len * std::sin(a)));
        break;
      }
      case 5:  // tiny
        out.push_back(BareLine(x, y, x + g.Real(0, 0.03), y + g.Real(0, 0.03)));
        break;
      default: {
        const double a = g.Real(0, 2 * M_PI), len = g.Real(0, extent / 3);
        out.push_back(BareLine(x, y, x + len * std::cos(a), y + len * std::sin(a)));
      }
    }
    if (odd && g.Chance(0.02)) out.back().x2 = g.Chance(0.5) ? std::nan("") : -HUGE_VAL;
  }
  out.resize(static_cast<size_t>(n));
  return out;
}

// Byte for byte, but for the sign and payload of a NaN coordinate, which the compiler's choice of
// operand order decides (the model is built without optimisation).
bool SameRecords(std::vector<Rdata> a, std::vector<Rdata> b) {
  const auto plain = [](std::vector<Rdata>& v) {
    for (Rdata& d : v)
      for (double* c : {&d.x1, &d.y1, &d.x2, &d.y2})
        if (std::isnan(*c)) *c = std::numeric_limits<double>::quiet_NaN();
  };
  plain(a), plain(b);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Rdata)) == 0);
}

struct Case {
  uint32_t seed;
  int lines;
  double extent;
  bool odd;
  bool square = false;  // a plan of walls (RandomLines)
};

class PairScansModel : public ::testing::TestWithParam<Case> {};

TEST_P(PairScansModel, CrossingCutGivesTheOldPieces) {
  const Case c = GetParam();
  // Products of such coordinates overflow and the old scan cut lines far apart at "crossings" the
  // overflow made up; lines whose boxes do not meet are no longer tested (see below).
  if (c.extent > 1e100) GTEST_SKIP() << "the old scan's overflowed crossings";
  Gen g(c.seed);
  for (int round = 0; round < 4; ++round) {
    std::vector<Rdata> lines = RandomLines(g, c.lines, c.extent, c.odd);
    for (Rdata& l : lines) l.sflg2 = g.Chance(0.3), l.sflg10 = g.Chance(0.3);
    const std::vector<Rdata> extra = RandomLines(g, 5, c.extent, false);
    const uint8_t mode = g.Chance(0.5) ? 1 : 3;
    std::vector<Rdata> got, want;
    cut_model::ModelCutAtCrossings(want, lines, extra, mode);
    // The lines taken one by one, and two by two as a line's offsets are.
    for (const size_t together : {1, 2}) {
      CutAtCrossings(got, lines, extra, mode, together);
      EXPECT_TRUE(SameRecords(got, want)) << "round " << round << ", by " << together << ": " << got.size()
                                          << " pieces, the model " << want.size();
    }
  }
}

TEST_P(PairScansModel, CornerJointsGiveTheOldStatesAndOffsets) {
  const Case c = GetParam();
  Gen g(c.seed + 100);
  for (int round = 0; round < 4; ++round) {
    const std::vector<Rdata> lines = RandomLines(g, c.lines, c.extent, c.odd);
    std::vector<Rdata> offsets;
    for (const Rdata& l : lines)
      for (const uint8_t side : {calc_detail::kRight, calc_detail::kLeft}) {
        const TpointDblDbl o = OffsetLineToSide(side, l.x1, l.y1, l.x2, l.y2, c.extent / 200);
        offsets.push_back(BareLine(o.x1, o.y1, o.x2, o.y2));
      }
    const bool envelope = g.Chance(0.5);
    std::vector<Rdata> gotLines = lines, gotOffsets = offsets, wantLines = lines, wantOffsets = offsets;
    double_lines::JoinCorners(gotLines, gotOffsets, envelope);
    joint_model::ModelJoinCorners(wantLines, wantOffsets, envelope);
    EXPECT_TRUE(SameRecords(gotLines, wantLines)) << "round " << round << ": the lines' states and marks";
    EXPECT_TRUE(SameRecords(gotOffsets, wantOffsets)) << "round " << round << ": the offsets";
  }
}

TEST_P(PairScansModel, RangeOffsetLinesGiveTheOldLines) {
  const Case c = GetParam();
  Gen g(c.seed + 200);
  for (int round = 0; round < 4; ++round) {
    const std::vector<Rdata> lines = RandomLines(g, c.lines, c.extent, c.odd, c.square);
    test::ConstructionRun run(kRangeOffsets);
    run.values.drawingValues.OffsetDistance = c.extent / 100;
    run.values.drawing.RangeOffsetSides = g.Chance(0.3) ? 1 : 0;
    run.e.emplace(run.styles);
    for (const Rdata& l : lines) run.e->FukusenHaniAdd(0, 0, l);
    // The cursor moves over one selection, then the selection and the distances change under the
    // same engine: a line moved by the least step, then 1 to 12 lines moved (by the least step,
    // or an end onto another line's end) or every line, one added, another distance and scale.
    const bool everyLine = g.Chance(0.4);
    for (int m = 0; m < 9; ++m) {
      auto& picks = run.e->HiroiData;
      if (m == 3 && picks.size() > 1) {
        double& x1 = picks[static_cast<size_t>(g.Int(1, static_cast<int>(picks.size()) - 1))].HitRdata.x1;
        x1 = std::nextafter(x1, HUGE_VAL);
      }
      // Every line moved by the least step, twice running: found again from nothing, the second
      // time as for a selection changing every time.
      if ((m == 4 || m == 5) && everyLine)
        for (size_t k = 1; k < picks.size(); ++k) picks[k].HitRdata.x1 = std::nextafter(picks[k].HitRdata.x1, -HUGE_VAL);
      if ((m == 4 || m == 5) && picks.size() > 1) {
        const int last = static_cast<int>(picks.size()) - 1;
        for (int k = g.Chance(0.5) ? 1 : g.Int(1, 12); k > 0; --k) {
          Rdata& d = picks[static_cast<size_t>(g.Int(1, last))].HitRdata;
          if (g.Chance(0.5)) {
            d.y2 = std::nextafter(d.y2, -HUGE_VAL);
          } else {
            const Rdata& o = picks[static_cast<size_t>(g.Int(1, last))].HitRdata;
            d.x1 = o.x2 + g.Real(-0.03, 0.03), d.y1 = o.y2;
          }
        }
      }
      if (m == 6) run.e->FukusenHaniAdd(0, 0, RandomLines(g, 1, c.extent, false, c.square)[0]);
      if (m == 7) run.values.drawingValues.OffsetDistance *= 1.5;
      if (m == 8) run.scale *= 2;
      const double x = g.Real(-0.2, 1.2) * c.extent, y = g.Real(-0.2, 1.2) * c.extent;
      run.Move(x, y);
      const std::vector<Rdata> want = range_model::ModelRangeOffsetLines(*run.e, x, y);
      EXPECT_TRUE(SameRecords(run.e->SenData, want))
          << "round " << round << " step " << m << " cursor " << x << ", " << y << ": " << run.e->SenData.size()
          << " lines, the model " << want.size();
    }
  }
}

// Two lines on one slanted straight line, apart: the crossing test's rounding finds a "crossing"
// at the start of the first and the middle of the second, which cut the second in two and lost
// its second half. Lines whose boxes do not meet are no longer tested: both stay whole.
TEST(PairScans, CollinearLinesApartCutNothing) {
  const Rdata a = BareLine(287.86881991319507, 201.50817393923654, 316.91715061252864, 221.84200542877005);
  const Rdata b = BareLine(10.80092293608538, 7.560646055259765, 222.91642366973628, 156.04149656881538);
  double t, u;
  ASSERT_TRUE(CrossingParameters(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, t, u) && t == 0 && u == 0.5)
      << "the rounding this test is about";
  std::vector<Rdata> got, old;
  const std::vector<Rdata> lines = {a, b};
  CutAtCrossings(got, lines, {}, 1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(SameRecords({got[1]}, {b}));
  cut_model::ModelCutAtCrossings(old, lines, {}, 1);
  ASSERT_EQ(old.size(), 2u);
  EXPECT_NE(old[1].x2, b.x2) << "the old scan lost the second half";
}

INSTANTIATE_TEST_SUITE_P(RandomDrawings, PairScansModel,
                         ::testing::Values(Case{1, 60, 100, false}, Case{2, 300, 1000, false},
                                           Case{3, 300, 5, false}, Case{4, 200, 1e6, false},
                                           Case{5, 200, 1000, true}, Case{6, 1200, 20000, false},
                                           Case{7, 1, 10, false}, Case{8, 0, 10, false},
                                           Case{9, 200, 1e200, true}, Case{10, 300, 1000, false, true},
                                           Case{11, 800, 20000, true, true}, Case{12, 200, 5, false, true},
                                           Case{13, 200, 1e6, true, true}));

}  // namespace
}  // namespace kelvo
