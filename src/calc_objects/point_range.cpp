// TTenHaniobj's collection and its points computation (see point_range.h).
#include "calc_objects/point_range.h"

#include "geometry/arc_ellipse.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Largest difference per axis, exclusive, at which two ends count as the same; arcs use a limit
// ten times tighter than lines.
constexpr double kSharedLineEnd = 0.004;
constexpr double kSharedArcEnd = 0.0004;

// The order must match the TenHaniMode numbers 0 to 5, and kPoints must stay last because KeiSan
// uses it as the upper bound.
enum TenHaniTarget : uint8_t { kLineEnds, kDivisions, kCentres, kArcEnds, kCrossings, kPoints };

bool Shared(double x, double y, double ox, double oy, double within) {
  return std::fabs(x - ox) < within && std::fabs(y - oy) < within;
}

bool SharedWithEither(double x, double y, const TpointDblDbl& other, double within) {
  return Shared(x, y, other.x1, other.y1, within) || Shared(x, y, other.x2, other.y2, within);
}

// A partial arc: a whole figure (equal angles, or a full turn apart) has no ends.
bool QualifyingArc(const Rdata& d) {
  if (d.ztyp != Dren) return false;
  // Angles 0 and 360 give a span of 360, a whole figure; 0 and 90 give 90, an arc with two ends.
  const double span = std::fabs(d.kaisikaku - d.syurokaku);
  return span > 0.000001 && span != 360;
}

// The start comes first and the end second, which KeiSan relies on when it sets its marks.
// Anything that is not a line is treated as an arc, so callers filter by kind beforehand.
TpointDblDbl EndsOf(const Rdata& d) {
  if (d.ztyp == DrSen) return {d.x1, d.y1, d.x2, d.y2};
  return ArcEndPoints(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei);
}

}  // namespace

void TTenHaniobj::Add(const Rdata& _SenData) {
  // The marks are cleared on a copy, so marks left from earlier work don't carry over and the
  // caller's element stays unchanged. Kinds no target uses are stored too; KeiSan skips them.
  Rdata d = _SenData;
  if (d.ztyp == DrSen) {
    d.sflg1 = 0;
    d.sflg2 = 0;
    d.sflg10 = 0;
    d.sflg11 = 0;
  } else if (d.ztyp == Dren) {
    d.eflg1 = 0;
    d.eflg2 = 0;
    d.eflg3 = 0;
  } else if (d.ztyp == DrTen) {
    d.tflg1 = 0;
    d.tflg2 = 0;
    d.ten_en = 0;
    d.tdflg1 = 0;
    d.tdflg2 = 0;
    d.tdflg3 = 0;
  }
  MyData.push_back(d);
  ++Fichi;
}

void TTenHaniobj::Emit(double x, double y, uint8_t figure, double radius) {
  Rdata d;
  if (figure == 1) {
    d.ztyp = Dren;
    d.ex1 = x;
    d.ey1 = y;
    d.r = radius;  // paper millimetres, as the panel holds it
    d.henpei = 1;
  } else {
    // Figure 2 also becomes a point record; a reader tells it from a plain point by Ten_en().
    d.ztyp = DrTen;
    d.tx1 = x;
    d.ty1 = y;
  }
  FTenData.push_back(d);
}

PointRangeSettings PointRangeSettings::Of(const ProgramSettings& p) {
  const DrawingSettingsRec& d = p.drawing;
  // Filled by position, so the order here must follow the field order of PointRangeSettings.
  return {d.TenHaniMode, d.TenHaniCount, d.TenHaniFigure, d.TenHaniRadius};
}

void TTenHaniobj::KeiSan(const PointRangeSettings& s) {
  FTenData.clear();
  // Out-of-range settings are brought into range here: a mode above 5 falls back to line ends, and
  // a count below 2 becomes 2.
  const uint8_t mode = s.TenHaniMode > kPoints ? uint8_t{kLineEnds} : s.TenHaniMode;
  const int32_t count = std::max<int32_t>(s.TenHaniCount, 2);
  const uint8_t figure = s.TenHaniFigure;
  const double radius = s.TenHaniRadius;
  FTen_en = figure;
  const auto place = [&](double x, double y) { Emit(x, y, figure, radius); };
  const size_t n = MyData.size();

  switch (mode) {
    case kDivisions:
      for (const Rdata& d : MyData) {
        if (d.ztyp != DrSen) continue;
        // Only inner division points are placed, not the ends: a line from x 0 to 100 with count 4
        // gives 25, 50 and 75.
        for (int32_t k = 1; k < count; ++k)
          place(d.x1 + k * (d.x2 - d.x1) / count, d.y1 + k * (d.y2 - d.y1) / count);
      }
      break;
    case kCentres:
      for (const Rdata& d : MyData)
        if (d.ztyp == Dren) place(d.ex1, d.ey1);
      break;
    case kCrossings:
      for (size_t i = 0; i < n; ++i) {
        const Rdata& a = MyData[i];
        if (a.ztyp != DrSen) continue;
        // Starting k above i tests each pair of lines once. A spot where three lines meet is still
        // placed once per crossing pair. With no elements the outer loop does not run, so n - 1
        // cannot wrap.
        for (size_t k = n - 1; k > i; --k) {
          const Rdata& b = MyData[k];
          double x, y;
          if (b.ztyp == DrSen && SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y))
            place(x, y);
        }
      }
      break;
    case kPoints:
      // Figure 0 gives no result here, since it would put a plain point on top of a point that is
      // already there.
      if (figure == 1 || figure == 2)
        for (const Rdata& d : MyData)
          if (d.ztyp == DrTen) place(d.tx1, d.ty1);
      break;
    case kArcEnds:
    case kLineEnds: {
      // An end shared with a later element (scanned from the last down) is left to that element,
      // so each shared end is emitted once, by the last element holding it. The marks go on the
      // copies: arcs eflg1 (start) and eflg2 (end), lines sflg1 and sflg11.
      const bool arcs = mode == kArcEnds;
      // Ends are compared only among elements of the chosen kind, so an arc end touching a line
      // end is not shared.
      const auto takes = [arcs](const Rdata& d) { return arcs ? QualifyingArc(d) : d.ztyp == DrSen; };
      const double within = arcs ? kSharedArcEnd : kSharedLineEnd;
      for (size_t j = 0; j < n; ++j) {
        Rdata& d = MyData[j];
        if (!takes(d)) continue;
        const TpointDblDbl e = EndsOf(d);
        // Both ends are judged over all later elements. With lines (0,0)-(100,0) and then
        // (100,0)-(100,50), the first places only (0,0) and the second places both its ends, three
        // points in all.
        bool startShared = false, endShared = false;
        for (size_t k = n - 1; k > j; --k) {
          if (!takes(MyData[k])) continue;
          const TpointDblDbl o = EndsOf(MyData[k]);
          startShared = startShared || SharedWithEither(e.x1, e.y1, o, within);
          endShared = endShared || SharedWithEither(e.x2, e.y2, o, within);
        }
        if (arcs) {
          if (startShared) d.eflg1 = 1;
          if (endShared) d.eflg2 = 1;
        } else {
          if (startShared) d.sflg1 = 1;
          if (endShared) d.sflg11 = 1;
        }
        if (!startShared) place(e.x1, e.y1);
        if (!endShared) place(e.x2, e.y2);
      }
      break;
    }
    default: break;
  }
  MyData.clear();
}

}  // namespace kelvo
