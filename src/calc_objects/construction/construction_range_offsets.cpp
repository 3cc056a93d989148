// The construction engine's kind 7: offset lines of the lines of a range selection, on the
// cursor's side of the figure they form or on both sides, joined where two lines meet at an end.
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/calc_support.h"
#include "calc_objects/segment_grid.h"

#include "geometry/arc_ellipse.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kelvo {

namespace {

constexpr double kRay = 50000.0;          // length of the side test's rays
constexpr double kJointReach = 0.02;      // lines are lengthened by this and ends match within it
constexpr int32_t kChordsPerFigure = 5;   // circles and arcs in the side test
// A selection differing from the last in at most this many lines (or sides) keeps the rays' bands
// and the meeting ends, corrected for the moved ones: a correction scans every line or test point
// once per moved line, a fresh build costs about as much as ten of them.
constexpr size_t kMostMoved = 8;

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
             TpointDblDbl* oi, TpointDblDbl* oj) {
  Tpointdbl X;
  if (!SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, X.x, X.y)) return;
  const bool iStart = Near(li.x1, li.y1, X), iEnd = Near(li.x2, li.y2, X);
  const bool jStart = Near(lj.x1, lj.y1, X), jEnd = Near(lj.x2, lj.y2, X);
  TpointDblDbl &Ri = oi[0], &Li = oi[1], &Rj = oj[0], &Lj = oj[1];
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

// The point a line's side is tested from: its midpoint.
Tpointdbl TestPoint(double x1, double y1, double x2, double y2) { return {(x1 + x2) / 2, (y1 + y2) / 2}; }

// Odd crossings of the rightward ray, else odd crossings of the upward ray, from the midpoint.
bool InsideBoundaryOf(std::span<const TpointDblDbl> boundary, double x1, double y1, double x2, double y2) {
  const Tpointdbl m = TestPoint(x1, y1, x2, y2);
  const double mx = m.x, my = m.y;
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

}  // namespace

void TRenSunpoSenobj::ArcChordPoints(std::vector<Tpointdbl>& points, int32_t n, double cx, double cy, double r,
                                     double henpei, double start, double end, double tilt) {
  if (n < 1) {
    points.clear();
    return;
  }
  points.resize(static_cast<size_t>(n) + 1);
  const double sweep = end >= start ? end - start : end + 360 - start;
  for (int32_t k = 0; k <= n; ++k) {
    const double angle = sweep == 0.0 ? k * 360.0 / n : start + k * sweep / n;
    Tpointdbl& p = points[static_cast<size_t>(k)];
    EllipsePointAtAngle(angle, tilt, r, r * henpei, cx, cy, p.x, p.y);
  }
}

std::vector<TpointDblDbl> TRenSunpoSenobj::InputBoundary() const {
  std::vector<TpointDblDbl> boundary;
  InputBoundary(boundary);
  return boundary;
}

void TRenSunpoSenobj::InputBoundary(std::vector<TpointDblDbl>& boundary) const {
  boundary.clear();
  boundary.reserve(HiroiData.size());
  std::vector<Tpointdbl> chord;
  for (size_t i = 1; i < HiroiData.size(); ++i) {
    const Rdata& d = HiroiData[i].HitRdata;
    if (d.ztyp == DrSen) {
      boundary.push_back(LineOf(d));
    } else if (d.ztyp == Dren) {
      ArcChordPoints(chord, kChordsPerFigure, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
      for (size_t k = 1; k < chord.size(); ++k)
        boundary.push_back({chord[k - 1].x, chord[k - 1].y, chord[k].x, chord[k].y});
    }
  }
}

bool TRenSunpoSenobj::PointInsideInputs(double x1, double y1, double x2, double y2) const {
  return InsideBoundaryOf(InputBoundary(), x1, y1, x2, y2);
}

void TRenSunpoSenobj::RangeOffsetLines(double end_x, double end_y, double /*kakudo*/, double /*kakudoGoto*/,
                                       double /*SenL*/) {
  SenData.clear();
  StrData.clear();
  const double c = Settings.OffsetDistance / Scale;
  const bool bothSides = Settings.drawing.RangeOffsetSides == 1;

  RangeOffsetMemo& memo = rangeMemo_;
  std::vector<TpointDblDbl>& lines = memo.askedLines;
  lines.clear();
  lines.reserve(HiroiData.size());
  for (size_t i = 1; i < HiroiData.size(); ++i)
    if (HiroiData[i].HitRdata.ztyp == DrSen) lines.push_back(LineOf(HiroiData[i].HitRdata));
  if (lines.empty()) return;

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

  // The side tests and the joints do not depend on the cursor: computed again only when the
  // selection or the distances differ, bit for bit, from the last computation's. The rays' bands
  // depend on the boundary alone and the pairs of meeting ends on the lines alone: each is kept
  // while what it depends on stays (another distance or scale on the same selection), and
  // corrected rather than found again where only a few lines moved.
  std::vector<TpointDblDbl>& boundary = memo.askedBoundary;
  InputBoundary(boundary);
  const double testDistance = 0.1 / Scale;
  const auto sameBits = [](const std::vector<TpointDblDbl>& a, const std::vector<TpointDblDbl>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  };
  const bool sameLines = memo.valid && sameBits(memo.lines, lines);
  const bool sameBoundary = memo.valid && sameBits(memo.boundary, boundary);
  if (!(sameLines && sameBoundary && memo.distance == std::bit_cast<uint64_t>(c) &&
        memo.testDistance == std::bit_cast<uint64_t>(testDistance))) {
    memo.valid = false;
    RayCrossings& sides = memo.rays;
    if (!sameBoundary && !sides.Patch(boundary, kRay, kMostMoved)) sides.Reset(boundary, kRay);
    memo.inside.resize(lines.size());
    std::vector<TpointDblDbl>& work = memo.offsets;
    work.resize(lines.size() * 2);
    std::vector<Tpointdbl>& from = memo.from;
    from.resize(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      const TpointDblDbl& l = lines[k];
      const TpointDblDbl test = OffsetLineToSide(calc_detail::kRight, l.x1, l.y1, l.x2, l.y2, testDistance);
      from[k] = TestPoint(test.x1, test.y1, test.x2, test.y2);
      work[2 * k] = OffsetLineToSide(calc_detail::kRight, l.x1, l.y1, l.x2, l.y2, c);
      work[2 * k + 1] = OffsetLineToSide(calc_detail::kLeft, l.x1, l.y1, l.x2, l.y2, c);
    }
    // Inside where the rightward ray crosses the boundary an odd number of times, else where the
    // upward one does (asked only for the points the first leaves outside).
    sides.OddRight(from, memo.inside);
    std::vector<uint32_t>& outside = memo.outside;
    outside.clear();
    for (size_t k = 0; k < lines.size(); ++k)
      if (!memo.inside[k]) outside.push_back(static_cast<uint32_t>(k));
    std::vector<Tpointdbl>& fromUp = memo.fromUp;
    std::vector<uint8_t>& up = memo.up;
    fromUp.resize(outside.size());
    up.resize(outside.size());
    for (size_t e = 0; e < outside.size(); ++e) fromUp[e] = from[outside[e]];
    sides.OddUp(fromUp, up);
    for (size_t e = 0; e < outside.size(); ++e) memo.inside[outside[e]] = up[e];

    // Each joint works on the offsets as the earlier joints left them, so at an end shared by
    // three or more lines the last joint decides.
    std::vector<TpointDblDbl>& lengthened = memo.lengthened;
    lengthened.clear();
    lengthened.reserve(lines.size());
    for (const TpointDblDbl& l : lines) lengthened.push_back(Lengthened(l, kJointReach));
    // A joint needs the crossing within kJointReach of an end of each line, so only lines with
    // ends within twice that of each other can join: each line's partners after it, from the last
    // down, in the order of the scan over all pairs (the pairs left out change nothing).
    NearEnds& meeting = memo.meeting;
    if (!sameLines && !meeting.Patch(lines, 2.5 * kJointReach, kMostMoved))
      meeting.Reset(lines, 2.5 * kJointReach);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::span<const int32_t> partners = meeting.After(i);
      for (auto p = partners.rbegin(); p != partners.rend(); ++p) {
        const size_t j = static_cast<size_t>(*p);
        JointOf(lines[i], lines[j], lengthened[i], lengthened[j], &work[2 * i], &work[2 * j]);
      }
    }
    memo.lines.swap(lines);
    memo.boundary.swap(boundary);
    memo.distance = std::bit_cast<uint64_t>(c), memo.testDistance = std::bit_cast<uint64_t>(testDistance);
    memo.valid = true;
  }

  SenData.reserve(bothSides ? memo.offsets.size() : memo.inside.size());
  for (size_t k = 0; k < memo.inside.size(); ++k) {
    const bool right = cursorInside == (memo.inside[k] != 0);
    for (const size_t e : {2 * k, 2 * k + 1}) {
      const TpointDblDbl& o = memo.offsets[e];
      if (bothSides || (e == 2 * k) == right) SenData.push_back(calc_detail::BareLine(o.x1, o.y1, o.x2, o.y2));
    }
  }
}

}  // namespace kelvo
