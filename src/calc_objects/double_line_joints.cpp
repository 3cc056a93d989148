// The corner joints of the double-line conversion (see double_line_joints.h).
#include "calc_objects/double_line_joints.h"

#include "calc_objects/calc_support.h"
#include "calc_objects/segment_grid.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>

namespace kelvo::double_lines {

namespace {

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

}  // namespace

Tpointdbl LengthenedEnd(const Tpointdbl& Q, const Tpointdbl& P, double e) {
  const double length = PointDistance(Q.x, Q.y, P.x, P.y);
  const double angle = NormalizeAngle(AngleOfVector(Q.x, Q.y, P.x, P.y));
  Tpointdbl out;
  PolarPoint(angle, length + e, Q.x, Q.y, out.x, out.y);
  return out;
}

void LengthenEnds(double& x1, double& y1, double& x2, double& y2, bool start, bool end, double e) {
  const Tpointdbl a{x1, y1}, b{x2, y2};
  if (start) {
    const Tpointdbl p = LengthenedEnd(b, a, e);
    x1 = p.x;
    y1 = p.y;
  }
  if (end) {
    const Tpointdbl p = LengthenedEnd(a, b, e);
    x2 = p.x;
    y2 = p.y;
  }
}

void JoinCorners(std::vector<Rdata>& lines, std::vector<Rdata>& offsets, bool envelope) {
  const size_t n = lines.size();
  // The copies lengthened for the meeting test; the joints change no line's coordinates.
  std::vector<TpointDblDbl> meet;
  meet.reserve(n);
  for (const Rdata& l : lines) {
    TpointDblDbl m{l.x1, l.y1, l.x2, l.y2};
    LengthenEnds(m.x1, m.y1, m.x2, m.y2, true, true, kMeetReach);
    meet.push_back(m);
  }
  // Only lines whose lengthened boxes meet can cross; each line's partners after it are taken
  // from the last down, as the scan over all pairs took them.
  const SegmentGrid grid(meet);
  std::vector<int32_t> scratch;
  for (size_t i = 0; i < n; ++i) {
    const std::span<const int32_t> partners = grid.MeetingAfter(i, scratch);
    for (auto p = partners.rbegin(); p != partners.rend(); ++p) {
      const size_t k = static_cast<size_t>(*p);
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

}  // namespace kelvo::double_lines
