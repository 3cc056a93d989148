// Division between two segments or two points, by count and by pitch.
#include "calc_objects/division.h"

#include "calc_objects/calc_support.h"
#include "geometry/point_angle.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo {
namespace {

using calc_detail::kLeft;
using calc_detail::kRight;
using calc_detail::Moved;

// The end nearer the pick becomes the first end; a tie keeps the given order.
void OrderByPick(double& x1, double& y1, double& x2, double& y2, double px, double py) {
  if (PointDistance(x2, y2, px, py) >= PointDistance(x1, y1, px, py)) return;
  std::swap(x1, x2);
  std::swap(y1, y2);
}

// Half the thickness of a division line: the caller's thickness when it gave one, else the
// panel thickness (real length) converted to paper length. Nothing when a thickness has no scale
// to convert by.
bool HalfThickness(double atumi, double panelAtumi, double scale, double& h) {
  if (atumi > 0) {
    h = atumi / 2;
    return std::isfinite(h);
  }
  if (panelAtumi == 0) {
    h = 0;  // no thickness needs no scale
    return true;
  }
  if (scale == 0) return false;
  h = panelAtumi / scale / 2;
  return std::isfinite(h);
}

// A count taken from a ratio of user input, or nothing when the ratio is not a finite number or
// would give more parts than a division may have. `roundUp` adds one for a fraction left over.
bool CountFromRatio(double q, bool roundUp, int32_t& count) {
  if (!std::isfinite(q) || std::fabs(q) > kMaxDivisionParts + 1.0) return false;
  int64_t n = Trunc(q);
  if (roundUp && Frac(q) != 0) n += 1;
  count = static_cast<int32_t>(n);
  return count <= kMaxDivisionParts;
}

bool AllFinite(const std::vector<RSendata>& list) {
  for (const RSendata& s : list)
    if (!calc_detail::Finite(s)) return false;
  return true;
}

}  // namespace

TKansuobj::TKansuobj(double _ax1, double _ay1, double _ax2, double _ay2, double _bx1,
                     double _by1, double _bx2, double _by2, int32_t bun, double _syu_hi,
                     double st_x, double st_y, double Do_x, double Do_y, double _Scale,
                     bool CopyHan, double _atumi, double _panelAtumi) {
  if (CopyHan) {
    // Two upright unit segments whose first ends are the two points.
    ax1 = st_x, ay1 = st_y, ax2 = st_x, ay2 = st_y + 1;
    bx1 = Do_x, by1 = Do_y, bx2 = Do_x, by2 = Do_y + 1;
  } else {
    ax1 = _ax1, ay1 = _ay1, ax2 = _ax2, ay2 = _ay2;
    bx1 = _bx1, by1 = _by1, bx2 = _bx2, by2 = _by2;
    OrderByPick(ax1, ay1, ax2, ay2, st_x, st_y);
    OrderByPick(bx1, by1, bx2, by2, Do_x, Do_y);
  }
  Scale = _Scale;
  BunkatuKazu = bun;
  Fatumi = _atumi;
  PanelAtumi = _panelAtumi;
  SyusokuHi = _syu_hi > 0 ? _syu_hi : 1.0;
  Divide();
}

void TKansuobj::Divide() {
  const int32_t n = BunkatuKazu;
  if (n < 2 || n > kMaxDivisionParts) return;
  double h = 0;
  if (!HalfThickness(Fatumi, PanelAtumi, Scale, h)) return;

  TpointDblDbl a{ax1, ay1, ax2, ay2};
  TpointDblDbl b{bx1, by1, bx2, by2};
  const bool doubled = h > 1e-6;
  if (doubled) {
    // The boundaries move by half a thickness so that the clear spaces come out equal.
    a = Moved(kRight, a, h);
    b = Moved(kLeft, b, h);
    ax1 = a.x1, ay1 = a.y1, ax2 = a.x2, ay2 = a.y2;
    bx1 = b.x1, by1 = b.y1, bx2 = b.x2, by2 = b.y2;
  }
  FZahyo.reserve(static_cast<size_t>(n - 1) * (doubled ? 2 : 1));
  for (int32_t i = 1; i < n; ++i) {
    const double t = (static_cast<double>(i) / n) * std::pow(SyusokuHi, n + 1 - i);
    const TpointDblDbl line{a.x1 + t * (b.x1 - a.x1), a.y1 + t * (b.y1 - a.y1),
                            a.x2 + t * (b.x2 - a.x2), a.y2 + t * (b.y2 - a.y2)};
    FZahyo.push_back(calc_detail::LineRecord(Moved(kRight, line, h)));
    if (doubled) FZahyo.push_back(calc_detail::LineRecord(Moved(kLeft, line, h)));
  }
  if (!AllFinite(FZahyo)) FZahyo.clear();
}

TKansupitchobj::TKansupitchobj(double _ax1, double _ay1, double _ax2, double _ay2, double _bx1,
                               double _by1, double _bx2, double _by2, double pitch,
                               uint8_t ika_izyo, double st_x, double st_y, double Do_x,
                               double Do_y, double _scale, bool CopyHan, double _atumi,
                               double _panelAtumi) {
  _Syurui = ika_izyo;
  _pitch = pitch == 0 ? 100000.0 : pitch;
  Copy_Han = CopyHan;
  Fatumi = _atumi;
  PanelAtumi = _panelAtumi;
  scale = _scale;

  double D = 0;
  if (!CopyHan) {
    ax1 = _ax1, ay1 = _ay1, ax2 = _ax2, ay2 = _ay2;
    bx1 = _bx1, by1 = _by1, bx2 = _bx2, by2 = _by2;
    OrderByPick(ax1, ay1, ax2, ay2, st_x, st_y);
    OrderByPick(bx1, by1, bx2, by2, Do_x, Do_y);
    const double d1 = PointDistance(ax1, ay1, bx1, by1);
    const double d2 = PointDistance(ax2, ay2, bx2, by2);
    D = d2 >= d1 ? d1 : d2;
  } else {
    ax1 = ax2 = st_x, ay1 = ay2 = st_y;
    bx1 = bx2 = Do_x, by1 = by2 = Do_y;
    D = PointDistance(st_x, st_y, Do_x, Do_y);
  }

  FBunkatuKazu = 0;
  if (!(pitch > D) && _Syurui <= 3) {
    int32_t count = 0;
    if (CountFromRatio(D / _pitch, _Syurui == 0, count)) FBunkatuKazu = count;
  }

  if (FBunkatuKazu < 2) return;
  if (Copy_Han) {
    DividePoints();
  } else {
    double h = 0;
    if (!HalfThickness(Fatumi, PanelAtumi, scale, h)) return;
    DivideSegments(h);
  }
  if (!AllFinite(FZahyo)) FZahyo.clear();
}

void TKansupitchobj::DivideSegments(double h) {
  const bool doubled = std::fabs(h) > 1e-5;
  auto append = [&](const TpointDblDbl& line) {
    if (!doubled) {
      FZahyo.push_back(calc_detail::LineRecord(line));
      return;
    }
    FZahyo.push_back(calc_detail::LineRecord(Moved(kRight, line, h)));
    FZahyo.push_back(calc_detail::LineRecord(Moved(kLeft, line, h)));
  };
  const TpointDblDbl a{ax1, ay1, ax2, ay2};

  if (_Syurui <= 1) {
    const int32_t n = FBunkatuKazu;
    for (int32_t i = 1; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      append({ax1 + t * (bx1 - ax1), ay1 + t * (by1 - ay1), ax2 + t * (bx2 - ax2),
              ay2 + t * (by2 - ay2)});
    }
    return;
  }

  // Kinds 2 and 3 lay parallel copies of a at the pitch; a segment without a direction has no
  // parallel copies, so it gives no lines.
  if (std::fabs(ax2 - ax1) < 1e-4 && std::fabs(ay2 - ay1) < 1e-4) return;
  const TpointDblDbl right = Moved(kRight, a, _pitch);
  const TpointDblDbl left = Moved(kLeft, a, _pitch);
  const double dR = PointDistance(bx1, by1, right.x1, right.y1);
  const double dL = PointDistance(bx1, by1, left.x1, left.y1);
  const uint8_t side = dL < dR ? kLeft : kRight;
  const double Dp = std::min(PointDistance(ax1, ay1, bx1, by1), PointDistance(ax1, ay1, bx2, by2));
  const double q = Dp / _pitch;
  int32_t k = 0;
  if (!CountFromRatio(q, false, k)) {
    FBunkatuKazu = 0;
    return;
  }
  if (_Syurui == 2) {
    FBunkatuKazu = k;
    for (int32_t i = 1; i <= FBunkatuKazu; ++i) append(Moved(side, a, i * _pitch));
    return;
  }
  FBunkatuKazu = k - 1;
  const double s = (Frac(q) + 1) * _pitch / 2;
  for (int32_t i = 0; i <= FBunkatuKazu; ++i) append(Moved(side, a, s + i * _pitch));
}

void TKansupitchobj::DividePoints() {
  auto appendPoint = [&](double x, double y) { FZahyo.push_back(RSendata{x, y, x, y}); };
  if (_Syurui <= 1) {
    const int32_t n = FBunkatuKazu;
    for (int32_t i = 1; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      appendPoint(ax1 + t * (bx1 - ax1), ay1 + t * (by1 - ay1));
    }
    return;
  }
  const double theta = AngleOfVector(ax1, ay1, bx1, by1);
  auto pointAt = [&](double dist) {
    double x = 0, y = 0;
    PolarPoint(theta, dist, ax1, ay1, x, y);
    appendPoint(x, y);
  };
  if (_Syurui == 2) {
    for (int32_t i = 1; i <= FBunkatuKazu; ++i) pointAt(i * _pitch);
    return;
  }
  const double q = PointDistance(ax1, ay1, bx1, by1) / _pitch;
  int32_t k = 0;
  if (!CountFromRatio(q, false, k)) {
    FBunkatuKazu = 0;
    return;
  }
  FBunkatuKazu = k - 1;
  const double s = (Frac(q) + 1) * _pitch / 2;
  for (int32_t i = 0; i <= FBunkatuKazu; ++i) pointAt(s + i * _pitch);
}

}  // namespace kelvo
