// The envelope of lines in a window: window classes, line-pair tests and the seven passes.
#include "calc_objects/envelope.h"

#include "geometry/point_angle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kelvo {
namespace {

// Gate for pairing lines in the passes after the merge, through ForOthers and ShareEndPoint.
// MergeCollinear does not use it and compares typ and col instead.
bool SameKind(const Rdata& a, const Rdata& b) { return a.col == b.col && a.glp == b.glp && a.lay == b.lay; }

// Two points coincide within 0.0001 in x and in y.
bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < 0.0001 && std::fabs(y1 - y2) < 0.0001;
}

// The crossing of the infinite lines of A and B: the denominator d, the parameters t along A and
// u along B.
struct Crossing {
  double d = 0, t = 0, u = 0;
};

Crossing CrossingOf(const Rdata& A, const Rdata& B) {
  // d is the cross product of the two direction vectors, so it grows with both lengths and is not
  // an angle. A from (0,0) to (10,0) and B from (5,-5) to (5,5) give d = 100, t = 0.5, u = 0.5.
  Crossing c;
  c.d = (B.y2 - B.y1) * (A.x2 - A.x1) - (B.x2 - B.x1) * (A.y2 - A.y1);
  // Parallel lines leave t and u at 0, which WithinBoth would accept, so callers must test d
  // before they trust the parameters.
  if (c.d == 0) return c;
  c.t = ((B.x2 - B.x1) * (A.y1 - B.y1) - (B.y2 - B.y1) * (A.x1 - B.x1)) / c.d;
  c.u = ((A.x2 - A.x1) * (A.y1 - B.y1) - (A.y2 - A.y1) * (A.x1 - B.x1)) / c.d;
  return c;
}

bool WithinBoth(const Crossing& c) { return c.t >= 0 && c.t <= 1 && c.u >= 0 && c.u <= 1; }

// The same, with the ends a hair long: an end the passes carried onto a slanted line lies on it
// only to the rounding of the crossing computed, on either side, and still ends there.
constexpr double kEndOnLine = 1e-9;
bool WithinBothToRounding(const Crossing& c) {
  const auto within = [](double p) { return p >= -kEndOnLine && p <= 1 + kEndOnLine; };
  return within(c.t) && within(c.u);
}

double Direction(double x1, double y1, double x2, double y2) { return AngleOfVector(x1, y1, x2, y2); }

// How far apart two directions are, 0 and 360 being one direction: a line at 0 degrees reads a
// hair above 0 or a hair below 360 as rounding falls, and a line on it must still count as on it.
double Apart(double a, double b) {
  // Directions 359.9999 and 0.0001 differ by 359.9998 here, and the shorter way round gives
  // 0.0002.
  const double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// A direction difference brought into [0, 360) by one turn.
double Reduced(double w) { return w < 0 ? w + 360 : w; }

// Within 3 degrees of the same direction, either side of 0.
bool Ahead(double w) { return w <= 3 || w >= 357; }

// The two outermost of points on one line (at least two): a point whose direction from the
// current first lies within `window` degrees of the first two's direction (either side of it)
// lies ahead and may become the second; any other lies behind and may become the first.
std::pair<Tpointdbl, Tpointdbl> OutermostPoints(const std::vector<Tpointdbl>& points, double window) {
  // The direction g is fixed by the first two points and the result keeps that sense. For x = 0,
  // 5, -3, 9 on one level line, -3 lies behind and is 8 from 5, more than the span of 5, so it
  // becomes the first; 9 lies ahead and is 12 from -3, so it becomes the second. A point between
  // the current two changes nothing.
  Tpointdbl p0 = points[0], p1 = points[1];
  const double g = Direction(p0.x, p0.y, p1.x, p1.y);
  for (size_t n = 2; n < points.size(); ++n) {
    const Tpointdbl q = points[n];
    const double span = PointDistance(p0.x, p0.y, p1.x, p1.y);
    const double w = Reduced(Direction(p0.x, p0.y, q.x, q.y) - g);
    if (w <= window || w >= 360 - window) {
      if (PointDistance(p0.x, p0.y, q.x, q.y) > span) p1 = q;
    } else if (PointDistance(p1.x, p1.y, q.x, q.y) > span) {
      p0 = q;
    }
  }
  return {p0, p1};
}

void SetStart(Rdata& L, double x, double y) { L.x1 = x, L.y1 = y; }

}  // namespace

THourakukei2::THourakukei2(double wx1_, double wy1_, double wx2_, double wy2_, double bairitu_)
    : wx1(wx1_), wy1(wy1_), wx2(wx2_), wy2(wy2_), bairitu(bairitu_) {}

// A line of class 0 is still stored and counted, with its Pflg, flg and sflg10 as they came in.
// Classifying may swap the ends of the stored copy, never those of the caller's line.
void THourakukei2::Add(const Rdata& line) {
  ++s_Kazu;
  HoSakugaData.push_back(line);
  Rdata& copy = HoSakugaData.back();
  const uint8_t cls = ClassifyInWindow(copy);
  if (cls == 0) return;
  copy.Pflg = cls;
  copy.flg = 0;
  copy.sflg10 = 0;
}

// Counts the window edges the segment meets: two make a through line, one an edge line, and none
// leaves an inner line if both ends are inside. In a window from (0,0) to (10,10), (-5,5)-(15,5)
// is a through line and (5,5)-(15,5) an edge line. The corners may be given in either order.
uint8_t THourakukei2::ClassifyInWindow(Rdata& L) const {
  const std::array<std::array<double, 4>, 4> edges{{
      {wx1, wy1, wx2, wy1},
      {wx1, wy2, wx2, wy2},
      {wx1, wy1, wx1, wy2},
      {wx2, wy1, wx2, wy2},
  }};
  const double ax = L.x1, ay = L.y1, bx = L.x2, by = L.y2;
  int crossings = 0;
  for (const auto& e : edges) {
    const double px = e[0], py = e[1], qx = e[2], qy = e[3];
    const double d = (bx - ax) * (qy - py) - (by - ay) * (qx - px);
    // A segment parallel to an edge has no single crossing with it; one lying along an edge is
    // judged by the two edges at right angles to it.
    if (std::fabs(d) <= 1e-12) continue;
    const double r = ((ay - py) * (qx - px) - (ax - px) * (qy - py)) / d;
    const double s = ((ay - py) * (bx - ax) - (ax - px) * (by - ay)) / d;
    if (r < 0 || r > 1 || s < 0 || s > 1) continue;
    if (++crossings == 2) return kThroughLine;
  }
  const double minx = std::min(wx1, wx2), maxx = std::max(wx1, wx2);
  const double miny = std::min(wy1, wy2), maxy = std::max(wy1, wy2);
  const auto inside = [&](double x, double y) { return minx <= x && x <= maxx && miny <= y && y <= maxy; };
  // An edge line must leave here with its start inside the window, because CarryStart moves the
  // start and measures from the second end.
  if (crossings == 1) {
    if (!inside(ax, ay)) {
      std::swap(L.x1, L.x2);
      std::swap(L.y1, L.y2);
    }
    return kEdgeLine;
  }
  return inside(ax, ay) && inside(bx, by) ? kInnerLine : 0;
}

// ---- Line-pair tests ----------------------------------------------------------------------------

bool THourakukei2::SegmentCrossPoint(double& x, double& y, const Rdata& A, const Rdata& B) {
  // x and y are written only when the segments cross, unlike in LinesMeet, which may fill them and
  // still return false.
  const Crossing c = CrossingOf(A, B);
  if (std::fabs(c.d) <= 1e-16 || !WithinBothToRounding(c)) return false;
  x = A.x1 + c.t * (A.x2 - A.x1);
  y = A.y1 + c.t * (A.y2 - A.y1);
  return true;
}

// Looser than SegmentCrossPoint: a crossing beyond the segments also counts if it lies near one of
// the four ends, or if the lines stand within 16 degrees of a right angle, however far away it is.
bool THourakukei2::LinesMeet(double& x, double& y, const Rdata& A, const Rdata& B) const {
  // The reach shrinks as bairitu grows: a value of 10 gives 3 drawing units.
  const double tol = 30 / bairitu;
  const Crossing c = CrossingOf(A, B);
  if (std::fabs(c.d) <= 1e-16) return false;
  x = A.x1 + c.t * (A.x2 - A.x1);
  y = A.y1 + c.t * (A.y2 - A.y1);
  if (WithinBoth(c)) return true;
  if (PointDistance(x, y, A.x1, A.y1) < tol || PointDistance(x, y, A.x2, A.y2) < tol ||
      PointDistance(x, y, B.x1, B.y1) < tol || PointDistance(x, y, B.x2, B.y2) < tol)
    return true;
  // The raw difference can run to almost 360, so a right angle shows up near 90 or near 270.
  // Directions 10 and 280 differ by 270 and pass.
  const double delta = std::fabs(Direction(A.x1, A.y1, A.x2, A.y2) - Direction(B.x1, B.y1, B.x2, B.y2));
  return (delta > 74 && delta < 106) || (delta > 254 && delta < 286);
}

// Once the lines are parallel, one end of B in A's direction, forward or backward, is enough to
// place B on A's line. The gap between them is not looked at, so separate pieces of one straight
// line pass too.
bool THourakukei2::Collinear(const Rdata& A, const Rdata& B) {
  if (std::fabs(CrossingOf(A, B).d) > 1e-12) return false;
  const double a1 = Direction(A.x1, A.y1, A.x2, A.y2), a2 = Direction(A.x2, A.y2, A.x1, A.y1);
  const double a3 = Direction(A.x1, A.y1, B.x2, B.y2);
  return Apart(a1, a3) < 0.0004 || Apart(a2, a3) < 0.0004;
}

// The lines may be slightly out of parallel here, so one end of B no longer settles it and both
// must lie in A's direction. The limit on d tightens in effect as the lines get longer.
bool THourakukei2::NearlyCollinear(const Rdata& A, const Rdata& B) {
  if (std::fabs(CrossingOf(A, B).d) >= 0.011) return false;
  const double a1 = Direction(A.x1, A.y1, A.x2, A.y2), a2 = Direction(A.x2, A.y2, A.x1, A.y1);
  const double a3 = Direction(A.x1, A.y1, B.x1, B.y1), a4 = Direction(A.x1, A.y1, B.x2, B.y2);
  const auto onLine = [&](double a) { return Apart(a1, a) < 0.01 || Apart(a2, a) < 0.01; };
  return onLine(a3) && onLine(a4);
}

// Takes the longest of the six distances among the four ends; on a tie the earlier pair stays.
// Level lines from 0 to 4 and from 6 to 10 give 0 to 10, bridging the gap. The order of the ends
// returned need not follow A's direction.
void THourakukei2::FarthestEnds(const Rdata& A, const Rdata& B, double& x1, double& y1, double& x2, double& y2) {
  const std::array<std::array<double, 4>, 6> pairs{{
      {A.x1, A.y1, B.x1, B.y1},
      {A.x1, A.y1, B.x2, B.y2},
      {B.x1, B.y1, A.x2, A.y2},
      {A.x2, A.y2, B.x2, B.y2},
      {A.x1, A.y1, A.x2, A.y2},
      {B.x1, B.y1, B.x2, B.y2},
  }};
  size_t best = 0;
  double bestDistance = -1;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const double d = PointDistance(pairs[i][0], pairs[i][1], pairs[i][2], pairs[i][3]);
    if (d > bestDistance) best = i, bestDistance = d;
  }
  x1 = pairs[best][0], y1 = pairs[best][1], x2 = pairs[best][2], y2 = pairs[best][3];
}

bool THourakukei2::ShareEndPoint(const Rdata& a, const Rdata& b) {
  if (!SameKind(a, b)) return false;
  return Coincide(b.x1, b.y1, a.x1, a.y1) || Coincide(b.x1, b.y1, a.x2, a.y2) || Coincide(b.x2, b.y2, a.x1, a.y1) ||
         Coincide(b.x2, b.y2, a.x2, a.y2);
}

// k is L's own index, skipped so that a line never meets itself. The visitor returns false to stop
// early. It sees the lines as they stand now, including changes made earlier in the same pass, and
// must not add to or remove from the list.
template <typename Visit>
void THourakukei2::ForOthers(const Rdata& L, int32_t k, Visit visit) const {
  for (size_t j = 0; j < HoSakugaData.size(); ++j) {
    if (static_cast<int32_t>(j) == k || !SameKind(L, HoSakugaData[j])) continue;
    if (!visit(HoSakugaData[j])) return;
  }
}

bool THourakukei2::StartOnOtherEnd(const Rdata& L, int32_t k) const {
  bool found = false;
  ForOthers(L, k, [&](const Rdata& O) {
    found = Coincide(O.x1, O.y1, L.x1, L.y1) || Coincide(O.x2, O.y2, L.x1, L.y1);
    return !found;
  });
  return found;
}

// Counts the lines that end where they meet L, and stops at the third, since only two or fewer
// lets CutThroughCrossings cut L.
bool THourakukei2::FewEndsOnLine(const Rdata& L, int32_t k) const {
  int count = 0;
  ForOthers(L, k, [&](const Rdata& O) {
    double x = 0, y = 0;
    if (LinesMeet(x, y, L, O) && (Coincide(x, y, O.x1, O.y1) || Coincide(x, y, O.x2, O.y2))) ++count;
    return count <= 2;
  });
  return count <= 2;
}

// Sets sflg10 for the later passes: 2 for one shared end, 3 for two or more, and with none shared,
// 1 for more than two crossings or else 4. A joint found at the start swaps the ends, so a line
// marked 2 has its joined end second and its free end first, as CloseFreeEnds needs.
void THourakukei2::ClassifyEnds(Rdata& L, int32_t k) const {
  if (L.Pflg != kInnerLine) return;
  int shared = 0, crossings = 0;
  ForOthers(L, k, [&](const Rdata& O) {
    double x = 0, y = 0;
    if (SegmentCrossPoint(x, y, L, O)) ++crossings;
    if (Coincide(L.x2, L.y2, O.x1, O.y1) || Coincide(L.x2, L.y2, O.x2, O.y2)) {
      ++shared;
    } else if (Coincide(L.x1, L.y1, O.x1, O.y1) || Coincide(L.x1, L.y1, O.x2, O.y2)) {
      std::swap(L.x1, L.x2);
      std::swap(L.y1, L.y2);
      ++shared;
    }
    return true;
  });
  if (shared == 1) L.sflg10 = 2;
  else if (shared >= 2) L.sflg10 = 3;
  else L.sflg10 = crossings > 2 ? 1 : 4;
}

// ---- Passes -------------------------------------------------------------------------------------

void THourakukei2::HoKeiAll() {
  MergeCollinear();
  ReachFarthestMeeting();
  SpanInnerLines();
  ReachNearestMeeting();
  CloseFreeEnds();
  CutInnerCrossings();
  CutThroughCrossings();
}

// Each merge removes one line and starts the scan again, so the loop must end. Lines already found
// to have no partner carry kDoneMark and are skipped, which brings the scan back to the line that
// just grew.
void THourakukei2::MergeCollinear() {
  std::vector<Rdata> list = HoSakugaData;
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < list.size() && !merged; ++i) {
      Rdata& L = list[i];
      if (L.sflg10 == kDoneMark) continue;
      for (size_t j = i + 1; j < list.size(); ++j) {
        const Rdata& O = list[j];
        if (O.typ != L.typ || O.col != L.col || O.sflg10 == kDoneMark) continue;
        Rdata reversed = O;
        std::swap(reversed.x1, reversed.x2);
        std::swap(reversed.y1, reversed.y2);
        const Rdata* partner = Collinear(L, O) ? &O : NearlyCollinear(L, reversed) ? &reversed : nullptr;
        if (!partner) continue;
        double x1, y1, x2, y2;
        FarthestEnds(L, *partner, x1, y1, x2, y2);
        L.x1 = x1, L.y1 = y1, L.x2 = x2, L.y2 = y2;
        // partner may point into the list, so the new ends are taken before this erase. L stays
        // valid because it stands before the erased place.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
      L.sflg10 = merged ? 0 : kDoneMark;
    }
  }
  HoSakugaData = std::move(list);
  // Merging can change a line's extent and the order of its ends, so the class is worked out
  // again. A line of class 0 keeps kDoneMark from the loop above, and unless a later pass rewrites
  // it, CutThroughCrossings leaves that line out.
  for (Rdata& L : HoSakugaData) {
    const uint8_t cls = ClassifyInWindow(L);
    if (cls == 0) continue;
    L.Pflg = cls;
    L.sflg10 = 0;
  }
  FKakogoData.clear();
}

// Moves only the start, choosing among meetings by their distance from the second end. With that
// end at x = 10 and meetings at 0 and 6, the distances are 10 and 4: a farthest rule picks 0, a
// nearest rule 6. The start moves during the visit, so later lines are tested against L as already
// carried.
template <typename Better>
void THourakukei2::CarryStart(Rdata& L, int32_t k, Better better, double skipBelow) {
  double best = 0;
  bool found = false;
  ForOthers(L, k, [&](const Rdata& O) {
    double x = 0, y = 0;
    if (!LinesMeet(x, y, L, O)) return true;
    const double d = PointDistance(x, y, L.x2, L.y2);
    if (d < skipBelow) return true;
    if (!found || better(d, best)) SetStart(L, x, y), best = d, found = true;
    return true;
  });
}

void THourakukei2::ReachFarthestMeeting() {
  FKakogoData.clear();
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    Rdata& L = HoSakugaData[i];
    if (L.Pflg != kEdgeLine) continue;
    CarryStart(L, static_cast<int32_t>(i), [](double d, double best) { return d >= best; }, 0);
  }
  FKakogoData = std::move(HoSakugaData);
  // A moved-from vector has no promised contents, so it is cleared explicitly.
  HoSakugaData.clear();
}

// Stretches or trims inner lines to their two outermost meetings; a line with fewer than two keeps
// its ends.
void THourakukei2::SpanInnerLines() {
  HoSakugaData = std::move(FKakogoData);
  FKakogoData.clear();
  std::vector<Tpointdbl> points;
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    Rdata& L = HoSakugaData[i];
    if (L.Pflg != kInnerLine) continue;
    points.clear();
    ForOthers(L, static_cast<int32_t>(i), [&](const Rdata& O) {
      double x = 0, y = 0;
      if (LinesMeet(x, y, L, O)) points.push_back({x, y});
      return true;
    });
    if (points.size() < 2) continue;
    // Ahead within 5 degrees either side, across 0 as well: the points all lie on L's line, so a
    // line at 0 degrees sees directions a hair above 0 and a hair below 360 by rounding alone,
    // and comparing them as they came took a point ahead for one behind and left the line short
    // of its outermost meeting.
    const auto [p0, p1] = OutermostPoints(points, 5);
    L.x1 = p0.x, L.y1 = p0.y, L.x2 = p1.x, L.y2 = p1.y;
  }
  // A second loop, because ClassifyEnds compares ends with those of other lines and needs all of
  // them in their spanned positions.
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    ClassifyEnds(HoSakugaData[i], static_cast<int32_t>(i));
    FKakogoData.push_back(HoSakugaData[i]);
  }
  HoSakugaData.clear();
}

// An edge line whose start already sits on another line's end is left alone; others are drawn to
// the meeting nearest their second end.
void THourakukei2::ReachNearestMeeting() {
  HoSakugaData = std::move(FKakogoData);
  FKakogoData.clear();
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    Rdata& L = HoSakugaData[i];
    if (L.Pflg != kEdgeLine || StartOnOtherEnd(L, static_cast<int32_t>(i))) continue;
    CarryStart(L, static_cast<int32_t>(i), [](double d, double best) { return d < best; }, 0);
  }
  // Inner lines marked 1 are dropped only now, so they could still serve as meetings for the edge
  // lines above.
  for (const Rdata& L : HoSakugaData)
    if (!(L.Pflg == kInnerLine && L.sflg10 == 1)) FKakogoData.push_back(L);
  HoSakugaData.clear();
}

void THourakukei2::CloseFreeEnds() {
  HoSakugaData = std::move(FKakogoData);
  FKakogoData.clear();
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    Rdata& L = HoSakugaData[i];
    if (L.Pflg != kInnerLine || L.sflg10 != 2) continue;
    // Meetings at the joined end itself are passed over.
    CarryStart(L, static_cast<int32_t>(i), [](double d, double best) { return d < best; }, 0.0001);
  }
  FKakogoData = std::move(HoSakugaData);
  HoSakugaData.clear();
}

// Leaves out the stretch between the outermost points. A line from 0 to 10 crossed at 3, 7 and 5
// becomes 0 to 3 and 7 to 10. The points may run against L, so they are put in L's direction
// first; otherwise the pieces would overlap. Needs at least two points.
void THourakukei2::CutBetweenOutermost(const Rdata& L, const std::vector<Tpointdbl>& points, Rdata& first,
                                       Rdata& second) {
  const auto [p0, p1] = OutermostPoints(points, 3);
  const bool sameWay = Ahead(Reduced(Direction(p0.x, p0.y, p1.x, p1.y) - Direction(L.x1, L.y1, L.x2, L.y2)));
  const Tpointdbl n1 = sameWay ? p0 : p1, n2 = sameWay ? p1 : p0;
  first = L;
  first.x2 = n1.x, first.y2 = n1.y;
  second = L;
  second.x1 = n2.x, second.y1 = n2.y;
}

void THourakukei2::CutInnerCrossings() {
  HoSakugaData = std::move(FKakogoData);
  FKakogoData.clear();
  std::vector<Rdata> split;
  std::vector<Tpointdbl> points;
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    Rdata& L = HoSakugaData[i];
    if (L.Pflg != kInnerLine || L.sflg10 != 3) continue;
    points.clear();
    ForOthers(L, static_cast<int32_t>(i), [&](const Rdata& O) {
      double x = 0, y = 0;
      // Crossings with lines joined at an end are ignored; counted, they would put the outermost
      // points at L's own ends and nothing would be cut out.
      if (SegmentCrossPoint(x, y, L, O) && !ShareEndPoint(L, O)) points.push_back({x, y});
      return true;
    });
    if (points.size() < 2) continue;
    Rdata first, second;
    CutBetweenOutermost(L, points, first, second);
    // The first piece waits in a separate list, since growing HoSakugaData here would invalidate
    // L. Lines handled later in this pass therefore meet only the second piece.
    split.push_back(first);
    L = second;
  }
  FKakogoData = std::move(HoSakugaData);
  FKakogoData.insert(FKakogoData.end(), split.begin(), split.end());
  HoSakugaData.clear();
}

void THourakukei2::CutThroughCrossings() {
  HoSakugaData = std::move(FKakogoData);
  FKakogoData.clear();
  std::vector<Rdata> pieces;
  std::vector<Tpointdbl> points;
  for (size_t i = 0; i < HoSakugaData.size(); ++i) {
    Rdata& L = HoSakugaData[i];
    if (L.Pflg != kThroughLine || !FewEndsOnLine(L, static_cast<int32_t>(i))) continue;
    points.clear();
    ForOthers(L, static_cast<int32_t>(i), [&](const Rdata& O) {
      double x = 0, y = 0;
      if (SegmentCrossPoint(x, y, L, O)) points.push_back({x, y});
      return true;
    });
    if (points.size() < 2) continue;
    Rdata first, second;
    CutBetweenOutermost(L, points, first, second);
    pieces.push_back(first);
    pieces.push_back(second);
    // The cut line stays whole in the list until the loop ends, so later through lines still find
    // their crossings with it. The mark then drops it in favour of its two pieces.
    L.sflg10 = kDoneMark;
  }
  for (const Rdata& L : HoSakugaData)
    if (L.sflg10 != kDoneMark) FKakogoData.push_back(L);
  FKakogoData.insert(FKakogoData.end(), pieces.begin(), pieces.end());
  HoSakugaData.clear();
}

}  // namespace kelvo
