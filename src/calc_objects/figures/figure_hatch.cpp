// The figure hatch: figure segments clipped to the regions of the boundary lines.
#include "calc_objects/figures/figure_hatch.h"

#include "calc_objects/curves/arc_steps.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {
namespace {

// An arc boundary becomes this many straight chords, which takes one more point than chords and
// adds 120 lines to Fichi.
constexpr int32_t kArcChords = 120;
// The ray of the inside test has to end beyond the whole boundary: a line further right than this
// would not be counted, which would turn an odd count even or the reverse.
constexpr double kRayLength = 500000;

// The segment A-B crosses the line C-D (both ends of both included; none when parallel within
// 1e-12); the crossing point is written then.
bool Cross(double ax, double ay, double bx, double by, const Rdata& l, double* px = nullptr, double* py = nullptr) {
  const double d = (bx - ax) * (l.y2 - l.y1) - (by - ay) * (l.x2 - l.x1);
  if (std::fabs(d) <= 1e-12) return false;
  // r is the position along A-B and s the one along C-D, 0 at the first end and 1 at the second.
  // For A-B from (-5, 5) to (15, 5) and C-D from (0, 0) to (0, 10), d is 200, r 0.25 and s 0.5, so
  // the crossing is (0, 5).
  const double r = ((ay - l.y1) * (l.x2 - l.x1) - (ax - l.x1) * (l.y2 - l.y1)) / d;
  const double s = ((ay - l.y1) * (bx - ax) - (ax - l.x1) * (by - ay)) / d;
  if (r < 0 || r > 1 || s < 0 || s > 1) return false;
  if (px) *px = ax + r * (bx - ax), *py = ay + r * (by - ay);
  return true;
}

// The point at length L from (x, y) in direction a.
Tpointdbl Ahead(double x, double y, double L, double a) {
  Tpointdbl p;
  PolarPoint(a, L, x, y, p.x, p.y);
  return p;
}

// Only the kind and the ends are set; the other fields stay as a new Rdata has them.
Rdata ResultLine(double x1, double y1, double x2, double y2) {
  Rdata r;
  r.ztyp = DrSen;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return r;
}

}  // namespace

void THachiZuobj::WidenBoundaryBox(double x1, double y1, double x2, double y2) {
  // The first line sets the box outright, so that the values held before it cannot stretch the
  // box.
  if (kaime == 0) {
    Lu_x = Ld_x = std::min(x1, x2);
    R_x = std::max(x1, x2);
    Lu_y = std::max(y1, y2);
    Ld_y = std::min(y1, y2);
    kaime = 1;
    return;
  }
  Lu_x = Ld_x = std::min({Lu_x, x1, x2});
  R_x = std::max({R_x, x1, x2});
  Lu_y = std::max({Lu_y, y1, y2});
  Ld_y = std::min({Ld_y, y1, y2});
}

void THachiZuobj::AddBoundary(double x1, double y1, double x2, double y2) {
  // Lines forgotten by Clear or Back are written over from the count on.
  MyData.resize(static_cast<size_t>(Fichi));
  Rdata l;
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  MyData.push_back(l);
  ++Fichi;
  WidenBoundaryBox(x1, y1, x2, y2);
}

// Elements other than lines and arcs are passed over. Nothing closes the outline here, and the
// odd-even test in ClassifyFigureSegment needs closed outlines.
void THachiZuobj::LeiyaSenAdd(const Rdata& _Mydata) {
  const Rdata d = _Mydata;
  if (d.ztyp == DrSen) {
    AddBoundary(d.x1, d.y1, d.x2, d.y2);
  } else if (d.ztyp == Dren) {
    std::array<Tpointdbl, kArcChords + 1> p{};
    ArcToPointsByAngle(p, kArcChords, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
    for (int32_t i = 0; i < kArcChords; ++i) AddBoundary(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
    // The box's right side is taken out to centre plus radius, even where the arc itself does not
    // reach that far.
    R_x = std::max(R_x, d.ex1 + d.r);
  }
}

void THachiZuobj::ZukeiSenAdd(const Rdata& _Mydata) {
  Rdata d = _Mydata;
  // The flag is cleared in the copy, so the caller's element keeps its own.
  d.flg = 0;
  zukeiData.push_back(d);
  ++Zuichi;
  const double hx = std::max(d.x1, d.x2), lx = std::min(d.x1, d.x2);
  const double hy = std::max(d.y1, d.y2), ly = std::min(d.y1, d.y2);
  if (Zukeikaime == 0) {
    Zuu_x = hx, Zuu_y = hy, Zud_x = lx, Zud_y = ly;
    Zukeikaime = 1;
  } else {
    Zuu_x = std::max(Zuu_x, hx), Zuu_y = std::max(Zuu_y, hy);
    Zud_x = std::min(Zud_x, lx), Zud_y = std::min(Zud_y, ly);
  }
}

bool THachiZuobj::HaniSenKei(double, double _pitch1, double, int32_t) {
  // Only the first pitch is looked at, and just as a gate: below 0.1 the method returns false and
  // MySenData keeps the previous result.
  if (static_cast<long double>(_pitch1) < 0.1L) return false;
  ClipFigureSegments();
  return true;
}

void THachiZuobj::Clear() {
  MyhachiData.clear();
  MySenData.clear();
  // MyData keeps its entries; the count alone says how many are valid, and the next AddBoundary
  // cuts off the rest.
  Fichi = 0;
}

void THachiZuobj::Back() {
  if (Fichi == 0) {
    Clear();
    return;
  }
  // This must come before the count drops, as the new size is worked out from the old Fichi.
  if (!MyhachiData.empty()) MyhachiData.resize(std::min(MyhachiData.size(), static_cast<size_t>(Fichi - 1)));
  --Fichi;
}

THachiZuobj::SegmentOutcome THachiZuobj::ClassifyFigureSegment(double x1, double y1, double x2, double y2,
                                                               double& px1, double& py1, double& px2,
                                                               double& py2) const {
  const double a1 = AngleOfVector(x1, y1, x2, y2), a2 = AngleOfVector(x2, y2, x1, y1);
  const double L = PointDistance(x1, y1, x2, y2);
  // q1 lies at the segment's own length from P1 towards P2, and q2 likewise from P2, so c1 and c2
  // count the crossings of the same segment, worked out from either end.
  const Tpointdbl q1 = Ahead(x1, y1, L, a1), q2 = Ahead(x2, y2, L, a2);
  int c1 = 0, c2 = 0, m1 = 0, m2 = 0;
  // With no crossing of P1-P2 itself a part runs from (0, 0): the case arises only from rounding
  // at shared vertices or collinear boundary lines.
  double X = 0, Y = 0;
  const size_t lines = std::min(MyData.size(), static_cast<size_t>(std::max(Fichi, 0)));
  for (size_t k = 0; k < lines; ++k) {
    const Rdata& l = MyData[k];
    c1 += Cross(x1, y1, q1.x, q1.y, l) ? 1 : 0;
    c2 += Cross(x2, y2, q2.x, q2.y, l) ? 1 : 0;
    // A horizontal ray to the right crosses closed outlines an odd number of times from an inside
    // point. In a square from 0 to 10, (5, 5) meets only the side at x = 10, while (-5, 5) meets
    // two sides.
    m1 += Cross(x1, y1, x1 + kRayLength, y1, l) ? 1 : 0;
    m2 += Cross(x2, y2, x2 + kRayLength, y2, l) ? 1 : 0;
    double cx = 0, cy = 0;
    if (Cross(x1, y1, x2, y2, l, &cx, &cy)) X = cx, Y = cy;
  }
  // This comes before the parity test because a segment with both ends outside can still pass
  // through a region, and parity alone would drop it.
  if (c1 >= 2 && c2 >= 2) return SegmentOutcome::Cut;
  const bool odd1 = m1 % 2 == 1, odd2 = m2 % 2 == 1;
  if (odd1 && odd2) return SegmentOutcome::Whole;
  if (!odd1 && !odd2) return SegmentOutcome::Dropped;
  // The part runs from the crossing to the inside end. For (5, 5) to (15, 5) in that square it is
  // (10, 5) to (5, 5), so the direction may be reversed.
  px1 = X, py1 = Y;
  px2 = odd2 ? x2 : x1, py2 = odd2 ? y2 : y1;
  return SegmentOutcome::Part;
}

void THachiZuobj::ClipFigureSegments() {
  MySenData.clear();
  // After Clear or Back the vector can be longer than the count, so the smaller of the two limits
  // the loop.
  const size_t lines = std::min(MyData.size(), static_cast<size_t>(std::max(Fichi, 0)));
  std::vector<Tpointdbl> points;
  for (const Rdata& f : zukeiData) {
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    switch (ClassifyFigureSegment(f.x1, f.y1, f.x2, f.y2, px1, py1, px2, py2)) {
      case SegmentOutcome::Whole: MySenData.push_back(ResultLine(f.x1, f.y1, f.x2, f.y2)); break;
      case SegmentOutcome::Part: MySenData.push_back(ResultLine(px1, py1, px2, py2)); break;
      case SegmentOutcome::Dropped: break;
      case SegmentOutcome::Cut: {
        points.clear();
        for (size_t k = 0; k < lines; ++k) {
          double cx = 0, cy = 0;
          if (Cross(f.x1, f.y1, f.x2, f.y2, MyData[k], &cx, &cy)) points.push_back({cx, cy});
        }
        // The pairing below needs crossings that are neighbours along the segment to stand next to
        // each other, but they were gathered in boundary order.
        SortHatchCrossings(points);
        // Crossings 0-1, 2-3 and so on bound the pieces kept. Crossings at x = 0, 10, 20 and 30
        // give 0 to 10 and 20 to 30; a last one without a partner gives nothing.
        for (size_t i = 0; i + 1 < points.size(); i += 2)
          MySenData.push_back(ResultLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
        break;
      }
    }
  }
}

}  // namespace kelvo
