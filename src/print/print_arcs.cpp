// The printer renderers of circles, arcs and ellipses: the frame test, the solid figure as one
// polyline and the dashed figure sampled at about four points per printed pixel.
#include "print/print_renderers.h"

#include "print/dash_sampler.h"

#include "geometry/point_angle.h"
#include "platform/numeric.h"
#include "platform/angle_units.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kelvo {

namespace {

bool ArcReachesFrame(const PrintMapping& m, const PrintArcArgs& a) {
  return RectangleMeetsBox(m.FrameBox(), a.X1 - a.r, a.Y1 - a.r, a.X1 + a.r, a.Y1 + a.r);
}

// The points of one figure. The tilt's sine and cosine are the figure's own, taken once rather
// than at each of the many samples of a large figure.
class ArcPoints {
 public:
  explicit ArcPoints(const PrintArcArgs& a) : a_(a), tilted_(std::fabs(a.katamuki) > 0.0001) {
    if (tilted_) {
      const double k = a.katamuki * kPi / 180;
      c_ = std::cos(k), s_ = std::sin(k);
    }
  }
  void At(double theta, double& x, double& y) const {
    double c, s;
    Direction(theta, c, s);
    Place(c, s, x, y);
  }
  double CentreX() const { return a_.X1; }
  double CentreY() const { return a_.Y1; }
  // The cosine and sine of an angle in degrees.
  static void Direction(double theta, double& c, double& s) {
    const double t = theta * kPi / 180;
    c = std::cos(t), s = std::sin(t);
  }
  // The figure as centre + u·cos t + v·sin t over its parameter t: the axes u and v.
  void Axes(double& ux, double& uy, double& vx, double& vy) const {
    ux = a_.r * c_, uy = a_.r * s_;
    vx = -a_.r * a_.henpei * s_, vy = a_.r * a_.henpei * c_;
  }
  // The point of the figure in the direction whose cosine and sine are given.
  void Place(double c, double s, double& x, double& y) const {
    double dx = a_.r * c, dy = a_.r * a_.henpei * s;
    if (tilted_) {
      const double rx = dx * c_ - dy * s_, ry = dx * s_ + dy * c_;
      dx = rx, dy = ry;
    }
    x = a_.X1 + dx, y = a_.Y1 + dy;
  }

 private:
  const PrintArcArgs& a_;
  bool tilted_;
  double c_ = 1, s_ = 0;
};

bool DashPatternOf(const PrintPage& page, uint8_t typ, ArcPattern& p) {
  if (typ < 2 || typ > 9) return false;
  const PrSenpitchEntry& e = page.drawing.pens.prSenpitch[size_t(typ - 1)];
  const double mm = page.map.Pmm_x;
  const double a = e[0] * mm, g = e[3] * mm;
  const double b = typ >= 5 && typ <= 8 ? e[1] * mm : 0;
  const double c = typ == 7 || typ == 8 ? b : 0;
  p.g = g, p.b = b, p.c = c;
  p.T1 = a, p.T2 = p.T1 + g, p.T3 = p.T2 + b, p.T4 = p.T3 + g, p.T5 = p.T4 + c, p.T6 = p.T5 + g;
  return true;
}

// The page pixels of a figure's points by their directions: the figure's place and the page's
// mapping as one map, centre + u·c + v·s, taken once per figure. It rounds otherwise than placing
// the point in the world and mapping it, by far less than a millionth of a pixel for the figures
// whose directions are turned (under a million pixels across).
class PagePlaces {
 public:
  PagePlaces(const ArcPoints& arc, const PrintPixelMap& toPage) {
    double ux, uy, vx, vy, xx, xy, yx, yy;
    arc.Axes(ux, uy, vx, vy);
    toPage.Linear(xx, xy, yx, yy);
    const QPointF o = toPage.Exact(arc.CentreX(), arc.CentreY());
    ox_ = o.x(), oy_ = o.y();
    uX_ = xx * ux + xy * uy, uY_ = yx * ux + yy * uy;
    vX_ = xx * vx + xy * vy, vY_ = yx * vx + yy * vy;
  }
  // Whether every place within `reach` page pixels of the centre is finite and far inside the
  // pixel limit, so that its pixel is its fractions dropped, without the limit's tests.
  bool WellInside(double reach) const {
    constexpr double lim = kPrintPixelLimit / 2;
    return std::fabs(ox_) + reach < lim && std::fabs(oy_) + reach < lim;
  }
  double Ox() const { return ox_; }
  double Oy() const { return oy_; }
  // The axes turned by the turn whose cosine and sine are given: the place of direction (c, s)
  // turned by it is centre + turned u·c + turned v·s.
  void TurnedAxes(double tc, double ts, double& uX, double& uY, double& vX, double& vY) const {
    uX = uX_ * tc + vX_ * ts, uY = uY_ * tc + vY_ * ts;
    vX = vX_ * tc - uX_ * ts, vY = vY_ * tc - uY_ * ts;
  }

 private:
  double ox_, oy_, uX_, uY_, vX_, vY_;
};

// Turns the direction (c, s) by the turn whose cosine and sine are given.
inline void Turn(double& c, double& s, double turnC, double turnS) {
  const double nc = c * turnC - s * turnS;
  s = s * turnC + c * turnS, c = nc;
}

// How a dashed figure is sampled: N + 1 samples at the angles start + i·d (degrees), L printed
// pixels apart along the pattern, and the page (widened by the pen) that a stretch of samples must
// reach to be walked.
struct DashedSampling {
  ArcPattern pattern;
  int64_t N = 0;
  double d = 0, start = 0, L = 0, reach = 0;
  WorldBox page_box;
};

bool SetUpDashed(const PrintPage& page, const PrintArcArgs& a, int margin, DashedSampling& s) {
  const PrintMapping& m = page.map;
  if (!DashPatternOf(page, a.typ, s.pattern)) return false;
  const double D = ArcSpan(a.s_kaku, a.e_kaku);
  const double n = std::ceil(26 * m.Pmm_x * a.r * m.FPrintbairitu * D / 360);
  if (!(n > 0) || !std::isfinite(n)) return false;
  s.N = int64_t(std::min(n, 9e15));
  const bool whole = D == 0 || D == 360;
  s.d = whole ? 360 / double(s.N) : D / double(s.N);
  s.start = whole ? 0 : a.s_kaku;
  // Arc dashes keep their printed pitch at any print scale, as straight lines do.
  s.L = (whole ? 360.0 : D) / 360 * 2 * kPi * a.r / double(s.N) * m.Pmm_x * m.FPrintbairitu;
  if (!(s.L > 0)) return false;
  // The page in world millimetres, widened by the pen and a pixel or two.
  s.page_box = m.PageBox();
  const double pad = (margin + 2) / (std::min(m.Pmm_x, m.Pmm_y) * m.FPrintbairitu);
  s.page_box.left_x -= pad, s.page_box.left_y -= pad, s.page_box.Right_x += pad, s.page_box.Right_y += pad;
  s.reach = a.r * std::max(1.0, std::fabs(a.henpei));
  return true;
}

// Hands `run` the stretches of samples [i0, i1] of a dashed figure that may reach the page, in
// order: one whose bounding box (its ends' box widened by how far the curve can bow between them)
// misses the page is skipped, a long one is halved; with `wholeInside`, one whose box lies within
// the page is handed over whole.
template <class Run>
void ForStretches(const DashedSampling& s, const ArcPoints& arc, Run&& run, bool wholeInside = false) {
  const double reach = s.reach;
  // A generic lambda that takes itself, so that the recursion costs no type-erased call.
  auto stretch = [&](auto& self, int64_t i0, int64_t i1) -> void {
    if (i1 - i0 <= 64) {
      run(i0, i1);
      return;
    }
    double x0, y0, x1, y1;
    arc.At(NormalizeAngle(s.start + double(i0) * s.d), x0, y0);
    arc.At(NormalizeAngle(s.start + double(i1) * s.d), x1, y1);
    const double sweep = double(i1 - i0) * s.d * kPi / 180;
    const double bow = sweep >= kPi ? 2 * reach : reach * (1 - std::cos(sweep / 2)) + reach * sweep * sweep / 8;
    const double grow = std::min(bow + reach * 1e-9, 2 * reach);
    const WorldBox& b = s.page_box;
    if (std::min(x0, x1) - grow > b.Right_x || std::max(x0, x1) + grow < b.left_x ||
        std::min(y0, y1) - grow > b.Right_y || std::max(y0, y1) + grow < b.left_y)
      return;
    if (wholeInside && std::min(x0, x1) - grow >= b.left_x && std::max(x0, x1) + grow <= b.Right_x &&
        std::min(y0, y1) - grow >= b.left_y && std::max(y0, y1) + grow <= b.Right_y) {
      run(i0, i1);
      return;
    }
    const int64_t mid = i0 + (i1 - i0) / 2;
    self(self, i0, mid);
    self(self, mid + 1, i1);
  };
  stretch(stretch, 0, s.N);
}

// Samples a dashed figure and hands every drawn sample's device point to `draw`, skipping the
// stretches of the figure that cannot reach the page. A stretch is walked a run of samples with
// one answer at a time: a gap's samples are passed over in one turn, a dash's placed one by one.
// With `again` a point drawn twice running leaves the page as drawn once, and is drawn without
// asking whether it moved (a guess that fails on every other sample).
template <class Draw>
void SampleDashed(PrintPage& page, const PrintArcArgs& a, int margin, Draw&& draw, bool again = false) {
  const PrintMapping& m = page.map;
  DashedSampling s;
  if (!SetUpDashed(page, a, margin, s)) return;
  const DashSampler dashes(s.pattern, s.L, s.N);
  const ArcPoints arc(a);
  const double d = s.d, start = s.start;
  // Within a stretch sample i0 + j lies at centre + u(j)·c0 + v(j)·s0, from the stretch's first
  // direction (c0, s0) and the figure's axes turned by j steps, taken once per figure (the turns
  // of the steps follow one from the other): each sample's place apart from the one before, so
  // that many are worked out at once, and a gap needs no turn at all. Over a stretch's few dozen
  // steps the rounding moves a sample by some 1e-14 of the radius, far below a millionth of a
  // pixel for any figure under a million pixels across; larger ones, and those whose places could
  // reach the pixel limit, take every direction exactly.
  const double pixelReach = s.reach * std::max(m.Pmm_x, m.Pmm_y) * m.FPrintbairitu;
  const PrintPixelMap toPage(m);
  const PagePlaces place(arc, toPage);
  const bool turnedAxes = page.arcSampling == ArcSampling::Rotation && pixelReach < 1e6 &&
                          place.WellInside(2 * pixelReach + 2);
  constexpr int kStretch = 65;
  struct TurnedAxesTable {
    double uX[kStretch], uY[kStretch], vX[kStretch], vY[kStretch];
  };
  TurnedAxesTable axes;
  // The turn over a whole stretch, from one stretch's first direction to the next one's.
  double stretchC = 1, stretchS = 0;
  if (turnedAxes) {
    const double turn = d * kPi / 180, turnC = std::cos(turn), turnS = std::sin(turn);
    const int steps = int(std::min<int64_t>(s.N, kStretch - 1));
    double tc = 1, ts = 0;
    for (int j = 0; j <= steps; ++j) {
      place.TurnedAxes(tc, ts, axes.uX[j], axes.uY[j], axes.vX[j], axes.vY[j]);
      Turn(tc, ts, turnC, turnS);
    }
    stretchC = tc, stretchS = ts;
  }
  QPoint last(INT32_MIN, INT32_MIN);
  const auto plot = [&](QPoint p) {
    if (again) return draw(p);
    if (p != last) {  // about two samples to a pixel: one stamp is enough
      last = p;
      draw(p);
    }
  };
  // A stretch of samples [i0, i1], at most kStretch of them, from its first sample's direction (c, sn).
  const auto walk = [&](int64_t i0, int64_t i1, double c, double sn) {
    int64_t j = dashes.Phase(i0);
    if (turnedAxes) {
      const double ox = place.Ox(), oy = place.Oy();
      for (int64_t i = i0; i <= i1;) {
        const int64_t n = std::min(dashes.Same(j), i1 - i + 1);
        const bool drawn = dashes.Drawn(j);
        j = n == 1 ? dashes.Next(j) : dashes.Advance(j, n);
        if (drawn) {
          // The dash's pixels first, in a loop that works out several at once, then put in order.
          const int first = int(i - i0), count = int(n);
          int32_t xs[kStretch], ys[kStretch];
          for (int q = 0; q < count; ++q) {
            xs[q] = int32_t(ox + axes.uX[first + q] * c + axes.vX[first + q] * sn);
            ys[q] = int32_t(oy + axes.uY[first + q] * c + axes.vY[first + q] * sn);
          }
          for (int q = 0; q < count; ++q) plot(QPoint(xs[q], ys[q]));
        }
        i += n;
      }
      return;
    }
    for (int64_t i = i0; i <= i1;) {
      const int64_t n = std::min(dashes.Same(j), i1 - i + 1);
      const bool drawn = dashes.Drawn(j);
      j = n == 1 ? dashes.Next(j) : dashes.Advance(j, n);
      const int64_t end = i + n;
      if (!drawn) {
        i = end;
        continue;
      }
      for (; i < end; ++i) {
        if (i != i0) ArcPoints::Direction(NormalizeAngle(start + double(i) * d), c, sn);
        double x, y;
        arc.Place(c, sn, x, y);
        plot(toPage(x, y));
      }
    }
  };
  // A part of the figure that lies on the page is handed over whole and walked in the stretches
  // the turns allow, without testing its halves against the page. With turned axes a stretch's
  // first direction is the one before it turned by a whole stretch, and every kAnchor stretches
  // its own again: the rounding then moves a sample by some 1e-13 of the radius at most.
  constexpr int kAnchor = 16;
  ForStretches(s, arc, [&](int64_t i0, int64_t i1) {
    double c = 1, sn = 0;
    int chained = 0;
    for (int64_t k = i0; k <= i1; k += kStretch) {
      if (!turnedAxes || chained == 0) ArcPoints::Direction(NormalizeAngle(start + double(k) * d), c, sn);
      walk(k, std::min(k + kStretch - 1, i1), c, sn);
      if (++chained == kAnchor) chained = 0;
      if (turnedAxes) Turn(c, sn, stretchC, stretchS);
    }
  }, true);
}

// The dashes of a dashed figure as runs of samples: `span` gets the sampling and the first and
// last sample of each run of drawn samples, in the order SampleDashed visits them; a run goes on
// from one stretch into the next when nothing was skipped between them. No sample is placed: the
// caller draws each run as the curve it samples.
template <class Span>
void DashRuns(PrintPage& page, const PrintArcArgs& a, int margin, Span&& span) {
  DashedSampling s;
  if (!SetUpDashed(page, a, margin, s)) return;
  const DashSampler dashes(s.pattern, s.L, s.N);
  const ArcPoints arc(a);
  int64_t first = -1, last = -1;  // the run under way
  ForStretches(s, arc, [&](int64_t i0, int64_t i1) {
    if (first >= 0 && last + 1 != i0) {
      span(s, first, last);
      first = -1;
    }
    // A stretch of samples with one answer at a time, as each sample would give it.
    int64_t j = dashes.Phase(i0);
    for (int64_t i = i0; i <= i1;) {
      const int64_t n = std::min(dashes.Same(j), i1 - i + 1);
      if (dashes.Drawn(j)) {
        if (first < 0) first = i;
        last = i + n - 1;
      } else if (first >= 0) {
        span(s, first, last);
        first = -1;
      }
      i += n;
      j = n == 1 ? dashes.Next(j) : dashes.Advance(j, n);
    }
  }, true);
  if (first >= 0) span(s, first, last);
}

int PenReach(const DeviceContext& dc) { return std::max(1, dc.pen.width); }

// The pixels a dot of width w covers, relative to its centre, as the context paints it (the dot's
// pen one pixel wide, its brush solid): found once per width on a scratch page.
const std::vector<QPoint>& DotPixels(int w, bool cacheFigures) {
  thread_local std::map<int, std::vector<QPoint>> known;
  if (auto it = known.find(w); it != known.end()) return it->second;
  if (known.size() >= 64) known.clear();
  const int margin = w / 2 + 4, side = w + 2 * margin;
  QImage scratch(side, side, QImage::Format_RGB32);
  scratch.fill(0xFFFFFFFF);
  {
    DeviceContext dc(&scratch);
    dc.cacheFigures = cacheFigures;
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0};
    dc.brush = GdiBrush{BrushStyle::Solid, 0};
    const int left = margin - w / 2;
    dc.Ellipse(left, left, left + w, left + w);
  }
  std::vector<QPoint> pixels;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (scratch.pixel(x, y) != 0xFFFFFFFF) pixels.emplace_back(x - margin, y - margin);
  return known.emplace(w, std::move(pixels)).first->second;
}

// Puts the drawn samples of one figure on the page: dots of the pen's width (a single pixel for
// width 1) in the pen's colour. On a plain page the colour is converted and the dot's pixels
// found once per figure and then written straight into the page; a dot that crosses the page's
// or clip's edge, and every dot on a context that records its calls or draws vectors, goes
// through the context.
class Dots {
 public:
  Dots(DeviceContext& dc, int w) : dc_(dc), w_(w), colour_(dc.pen.color) {
    if (dc.Recording() || dc.antialiased || dc.pen.mode != PenMode::Copy || !dc.Transform().isIdentity()) return;
    QImage* page = dc.Image();
    if (!page || (page->format() != QImage::Format_RGB32 && page->format() != QImage::Format_ARGB32)) return;
    bits_ = reinterpret_cast<uint32_t*>(page->bits());
    step_ = page->bytesPerLine() / 4;
    area_ = page->rect();
    if (dc.HasClip()) area_ &= dc.ClipRect();
    pixel_ = ColorFromRef(colour_).rgb();
    QRect reach(0, 0, 1, 1);
    if (w_ > 1) {
      shape_ = &DotPixels(w_, dc.cacheFigures);
      reach = QRect();
      for (const QPoint& o : *shape_) reach |= QRect(o, QSize(1, 1));
    }
    // The centres whose whole dot lies in the drawable area.
    if (!area_.isEmpty() && !reach.isEmpty()) {
      minX_ = area_.left() - reach.left(), maxX_ = area_.right() - reach.right();
      minY_ = area_.top() - reach.top(), maxY_ = area_.bottom() - reach.bottom();
    }
  }
  // Single pixels written straight into the page: a dot put twice is put once.
  bool Pixels() const { return w_ <= 1 && bits_; }
  void Put(QPoint p) {
    const bool inside = minX_ <= p.x() && p.x() <= maxX_ && minY_ <= p.y() && p.y() <= maxY_;
    if (w_ <= 1) {
      if (!bits_) return dc_.SetPixel(p.x(), p.y(), colour_);
      if (inside) bits_[p.y() * step_ + p.x()] = pixel_;
      return;
    }
    if (bits_ && inside) {
      uint32_t* at = bits_ + p.y() * step_ + p.x();
      for (const QPoint& o : *shape_) at[o.y() * step_ + o.x()] = pixel_;
      return;
    }
    const int left = p.x() - w_ / 2, top = p.y() - w_ / 2;
    dc_.Ellipse(left, top, left + w_, top + w_);
  }

 private:
  DeviceContext& dc_;
  int w_;
  uint32_t colour_;
  uint32_t* bits_ = nullptr;
  qsizetype step_ = 0;
  QRect area_;
  uint32_t pixel_ = 0;
  const std::vector<QPoint>* shape_ = nullptr;
  int minX_ = 1, maxX_ = 0, minY_ = 1, maxY_ = 0;
};

// The dashes of one figure on a vector page: each dash is the piece of the figure from its first
// to its last drawn sample, stroked with the pen's width as cubic Bézier segments (a page of
// vectors would otherwise carry a figure for every printed pixel); a dash of one sample stays the
// dot the raster page shows. The raster page covers the pixel each sample falls in, and an odd
// stroke there runs through the pixel's centre: the curve runs through the samples' own places,
// moved back by the half pixel the page's stroke adds.
class DashCurves {
 public:
  DashCurves(PrintPage& page, const PrintArcArgs& a, int w)
      : page_(page), arc_(a), toPage_(page.map), dots_(page.dc, w), w_(w), colour_(page.dc.pen.color), cx_(a.X1), cy_(a.Y1) {
    arc_.Axes(ux_, uy_, vx_, vy_);
  }

  void Dash(const DashedSampling& s, int64_t i0, int64_t i1) {
    const double first = NormalizeAngle(s.start + double(i0) * s.d);
    if (i0 == i1) {
      double c, sn, x, y;
      ArcPoints::Direction(first, c, sn);
      arc_.Place(c, sn, x, y);
      return dots_.Put(toPage_(x, y));
    }
    double t0 = first * kPi / 180, sweep = double(i1 - i0) * s.d * kPi / 180;
    // The directions of the dash's ends; whatever else the dash needs of angles follows from them.
    double c0, s0;
    ArcPoints::Direction(first, c0, s0);
    // The end's direction turns the start's by the dash's sweep; the dashes of a figure mostly
    // have the same number of samples, so the sweep's cosine and sine are kept for the next one.
    if (i1 - i0 != sweepSamples_) {
      sweepSamples_ = i1 - i0;
      ArcPoints::Direction(double(i1 - i0) * s.d, sweepC_, sweepS_);
    }
    double c1 = c0 * sweepC_ - s0 * sweepS_, s1 = s0 * sweepC_ + c0 * sweepS_;
    if (w_ <= 1) {
      // A one-pixel stroke has flat ends, and the raster dash covers the whole pixel of its first
      // and last sample: the curve reaches half a pixel beyond both.
      const double before = HalfPixelTurn(c0, s0), after = HalfPixelTurn(c1, s1);
      SmallTurn(c0, s0, -before);
      SmallTurn(c1, s1, after);
      t0 -= before, sweep += before + after;
    }
    const double pixelReach = s.reach * std::max(page_.map.Pmm_x, page_.map.Pmm_y) * page_.map.FPrintbairitu;
    if (!(most_ > 0)) {
      // A cubic through a quarter of a circle strays from it by 2.7e-4 of the radius, and by the
      // sixth power of a smaller part: parts small enough to stray under a fiftieth of a pixel.
      // The same for every dash of the figure.
      most_ = kPi / 2 * std::min(1.0, std::pow(0.02 / (2.73e-4 * std::max(pixelReach, 1e-9)), 1.0 / 6));
    }
    const double parts = std::ceil(sweep / most_);
    if (!(parts >= 1) || parts > 4096) return;
    const int n = int(parts);
    points_.clear();
    double c = c0, sn = s0;
    bool placed = Add(c, sn, 0, 0);
    // The cosine and sine of half the sweep, and the bow of the dash from its chord.
    double ch, sh, bow;
    if (n == 1) {
      // The sweep is at most a quarter turn: its half from the ends' directions, by the half-angle
      // rules, and the tangents' factor 4/3·tan(sweep/4) from the half.
      const double cosSweep = c0 * c1 + s0 * s1, sinSweep = c0 * s1 - s0 * c1;
      ch = std::sqrt(std::max(0.0, (1 + cosSweep) / 2));
      sh = ch > 0 ? sinSweep / (2 * ch) : 1;
      bow = pixelReach * (1 - ch);
      const double k = 4.0 / 3 * sh / (1 + ch);
      placed = placed && Add(c, sn, -k * sn, k * c) && Add(c1, s1, k * s1, -k * c1) && Add(c1, s1, 0, 0);
    } else {
      const double step = sweep / n, k = 4.0 / 3 * std::tan(step / 4);
      double t = t0;
      for (int p = 0; p < n && placed; ++p) {
        double cn = c1, sq = s1;
        if (p + 1 < n) {
          t += step;
          cn = std::cos(t), sq = std::sin(t);
        }
        // The tangents at both ends, scaled by k.
        placed = Add(c, sn, -k * sn, k * c) && Add(cn, sq, k * sq, -k * cn) && Add(cn, sq, 0, 0);
        c = cn, sn = sq;
      }
      ch = std::cos(sweep / 2), sh = std::sin(sweep / 2);
      bow = pixelReach * (1 - ch);
    }
    // The raster page drops a sample's fractions toward zero, so a sample up to a pixel beyond the
    // page's left or top edge lands on the edge's pixels. A dash that may come that near those
    // edges (the curve lies within its control points), or that has no finite place, is drawn
    // through its samples' pixels as the raster page has them.
    if (!placed || NearLeftOrTopEdge()) return Staircase(s, i0, i1);
    // A dash that bows little from its chord is one to three chords that bow under a quarter
    // pixel each (a chord a third as long bows a ninth as far), which a page writes in fewer
    // figures than a curve.
    const int chords = bow <= 0.25 ? 1 : bow <= 1 ? 2 : bow <= 2.25 ? 3 : 0;
    if (chords > 0 && Chords(c0, s0, t0, sweep, chords, ch, sh)) return;
    Stroke([&](DeviceContext& dc) { dc.PolyBezierF(points_); });
  }

 private:
  template <class Draw>
  void Stroke(Draw&& draw) {
    DeviceContext& dc = page_.dc;
    const GdiPen pen = dc.pen;
    const GdiBrush brush = dc.brush;
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, w_, colour_};
    dc.brush.style = BrushStyle::Clear;
    draw(dc);
    dc.pen = pen;
    dc.brush = brush;
  }

  // The dash from t0 (direction c0, s0) over `sweep` (whose half has the cosine and sine ch, sh)
  // as `n` chords between whole pixels; false when its ends fall on one pixel (the curve then
  // draws it).
  bool Chords(double c0, double s0, double t0, double sweep, int n, double ch, double sh) {
    std::vector<QPoint> corners{points_.front().toPoint()};
    for (int j = 1; j < n; ++j) {
      double c, s;
      if (n == 2) {
        c = c0 * ch - s0 * sh, s = s0 * ch + c0 * sh;
      } else {
        const double t = t0 + sweep * j / n;
        c = std::cos(t), s = std::sin(t);
      }
      const QPointF p = toPage_.Exact(cx_ + ux_ * c + vx_ * s, cy_ + uy_ * c + vy_ * s) - QPointF(0.5, 0.5);
      const QPoint q(int(std::nearbyint(p.x())), int(std::nearbyint(p.y())));
      if (q != corners.back()) corners.push_back(q);
    }
    const QPoint last = points_.back().toPoint();
    if (last != corners.back()) corners.push_back(last);
    if (corners.size() < 2) return false;
    Stroke([&](DeviceContext& dc) { dc.Polyline(corners); });
    return true;
  }

  bool NearLeftOrTopEdge() const {
    double xlo = INFINITY, xhi = -INFINITY, ylo = INFINITY, yhi = -INFINITY;
    for (const QPointF& p : points_) {
      xlo = std::min(xlo, p.x()), xhi = std::max(xhi, p.x());
      ylo = std::min(ylo, p.y()), yhi = std::max(yhi, p.y());
    }
    return (xlo < 2 && xhi > -3) || (ylo < 2 && yhi > -3);
  }

  // The dash as a line through the pixels of its samples.
  void Staircase(const DashedSampling& s, int64_t i0, int64_t i1) {
    std::vector<QPoint> pixels;
    for (int64_t i = i0; i <= i1; ++i) {
      double c, sn, x, y;
      ArcPoints::Direction(NormalizeAngle(s.start + double(i) * s.d), c, sn);
      arc_.Place(c, sn, x, y);
      const QPoint p = toPage_(x, y);
      if (pixels.empty() || pixels.back() != p) pixels.push_back(p);
    }
    if (pixels.size() == 1) return dots_.Put(pixels[0]);
    Stroke([&](DeviceContext& dc) { dc.Polyline(pixels); });
  }

  // The turn of the parameter that moves along the figure by half a printer pixel where its
  // direction has the cosine c and sine s (small turns only: at most a tenth of a radian).
  double HalfPixelTurn(double c, double s) const {
    const QPointF o = toPage_.Exact(cx_, cy_);
    const QPointF v = toPage_.Exact(cx_ - ux_ * s + vx_ * c, cy_ - uy_ * s + vy_ * c) - o;
    const double speed = std::hypot(v.x(), v.y());  // printer pixels per radian
    return speed > 5 ? 0.5 / speed : 0.1;
  }

  // Turns the direction (c, s) by b radians, |b| at most a tenth: the sine and cosine of so small
  // a turn by their series, to well below a double's rounding.
  static void SmallTurn(double& c, double& s, double b) {
    const double b2 = b * b;
    const double cb = 1 - b2 / 2 * (1 - b2 / 12 * (1 - b2 / 30 * (1 - b2 / 56)));
    const double sb = b * (1 - b2 / 6 * (1 - b2 / 20 * (1 - b2 / 42 * (1 - b2 / 72))));
    const double nc = c * cb - s * sb;
    s = s * cb + c * sb, c = nc;
  }

  // The point centre + u·c + v·s moved by the tangent offset u·dc + v·ds, on the page; false when
  // it is not a finite place.
  bool Add(double c, double s, double dc, double ds) {
    const double wx = cx_ + ux_ * (c + dc) + vx_ * (s + ds), wy = cy_ + uy_ * (c + dc) + vy_ * (s + ds);
    const QPointF p = toPage_.Exact(wx, wy) - QPointF(0.5, 0.5);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > kPrintPixelLimit ||
        std::fabs(p.y()) > kPrintPixelLimit)
      return false;
    // Whole pixels, as every other figure on the page: a page description writes a whole number
    // in a few digits and a fraction in nine, which also packs far worse.
    points_.push_back(QPointF(std::nearbyint(p.x()), std::nearbyint(p.y())));
    return true;
  }

  PrintPage& page_;
  ArcPoints arc_;
  PrintPixelMap toPage_;
  Dots dots_;
  int w_;
  uint32_t colour_;
  double cx_, cy_, ux_ = 0, uy_ = 0, vx_ = 0, vy_ = 0;
  std::vector<QPointF> points_;
  double most_ = 0;  // the longest turn one cubic may take (see Dash), once found
  int64_t sweepSamples_ = -1;       // the samples of the last dash's sweep
  double sweepC_ = 1, sweepS_ = 0;  // and its cosine and sine
};

// The drawn samples of a dashed figure on the page: dots of the pen's width, or on a vector page
// one curve per dash.
void DrawDashed(PrintPage& page, const PrintArcArgs& a, int w) {
  if (page.dc.Vector()) {
    DashCurves curves(page, a, w);
    DashRuns(page, a, w, [&](const DashedSampling& s, int64_t i0, int64_t i1) { curves.Dash(s, i0, i1); });
    return;
  }
  Dots dots(page.dc, w);
  SampleDashed(page, a, w, [&](QPoint p) { dots.Put(p); }, dots.Pixels());
}

// The frame test, then the solid figure or the dashed one that `dashed` draws.
template <class Dashed>
bool PrintFigure(PrintPage& page, const PrintArcArgs& a, Dashed&& dashed) {
  if (!ArcReachesFrame(page.map, a)) return false;
  if (a.typ == 1) ArcdPrint(page, a);
  else dashed();
  return true;
}

}  // namespace

double ArcSpan(double s_kaku, double e_kaku) {
  return e_kaku > s_kaku ? std::fabs(e_kaku - s_kaku) : std::fabs(e_kaku + 360 - s_kaku);
}

namespace {

// The solid figure on a vector page as cubic Bézier segments at the page's own places, so that a
// printer or a PDF draws a smooth curve at its full resolution instead of 100 chords between
// whole printer pixels. Each segment strays from the figure by under a fiftieth of a pixel. The
// raster page covers the pixel a point falls in and an odd stroke there runs through the
// pixel's centre: the curve is moved back by that half pixel. False when a place is not finite
// or lies beyond what a page can hold (the chords then draw it).
bool SolidCurve(PrintPage& page, const PrintArcArgs& a) {
  const double D = ArcSpan(a.s_kaku, a.e_kaku);
  const double sweep = (D != 0 ? D : 360) * kPi / 180, t0 = a.s_kaku * kPi / 180;
  const ArcPoints arc(a);
  double ux, uy, vx, vy;
  arc.Axes(ux, uy, vx, vy);
  const PrintPixelMap toPage(page.map);
  const double reach = a.r * std::max(1.0, std::fabs(a.henpei)) * std::max(page.map.Pmm_x, page.map.Pmm_y) *
                       page.map.FPrintbairitu;
  const double most = kPi / 2 * std::min(1.0, std::pow(0.02 / (2.73e-4 * std::max(reach, 1e-9)), 1.0 / 6));
  const double parts = std::ceil(sweep / most);
  if (!(parts >= 1) || parts > 4096) return false;
  const int n = int(parts);
  const double step = sweep / n, k = 4.0 / 3 * std::tan(step / 4);
  std::vector<QPointF> points;
  points.reserve(size_t(3 * n + 1));
  bool placed = true;
  // The point centre + u·(c + dc) + v·(s + ds) on the page.
  const auto add = [&](double c, double s, double dc, double ds) {
    const QPointF p = toPage.Exact(a.X1 + ux * (c + dc) + vx * (s + ds), a.Y1 + uy * (c + dc) + vy * (s + ds)) -
                      QPointF(0.5, 0.5);
    placed = placed && std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) <= kPrintPixelLimit &&
             std::fabs(p.y()) <= kPrintPixelLimit;
    points.push_back(p);
  };
  double c = std::cos(t0), sn = std::sin(t0);
  add(c, sn, 0, 0);
  for (int i = 1; i <= n; ++i) {
    const double t = t0 + step * i, cn = std::cos(t), sq = std::sin(t);
    add(c, sn, -k * sn, k * c);
    add(cn, sq, k * sq, -k * cn);
    add(cn, sq, 0, 0);
    c = cn, sn = sq;
  }
  if (!placed) return false;
  page.dc.PolyBezierF(points);
  return true;
}

}  // namespace

void ArcdPrint(PrintPage& page, const PrintArcArgs& a) {
  if (page.dc.Vector() && SolidCurve(page, a)) return;
  const double D = ArcSpan(a.s_kaku, a.e_kaku);
  const ArcPoints arc(a);
  std::vector<QPoint> points;
  points.reserve(101);
  for (int i = 0; i <= 100; ++i) {
    const double theta = NormalizeAngle(D != 0 ? a.s_kaku + i * D / 100 : i * 3.6);
    double x, y;
    arc.At(theta, x, y);
    points.push_back(page.map.WorldToPrintPixel(x, y));
  }
  page.dc.Polyline(points);
}

bool Arcd2Print(PrintPage& page, const PrintArcArgs& a) {
  return PrintFigure(page, a, [&] {
    // Each drawn sample is stamped where it lies as a dot of the pen's width, so that nothing
    // ever joins two places of the figure.
    DeviceContext& dc = page.dc;
    const GdiPen pen = dc.pen;
    const GdiBrush brush = dc.brush;
    const int w = PenReach(dc);
    dc.pen.width = 1;
    dc.pen.style = PenStyle::Solid;
    dc.brush = GdiBrush{BrushStyle::Solid, pen.color};
    DrawDashed(page, a, w);
    dc.pen = pen;
    dc.brush = brush;
  });
}

bool Arcd2PrintDot(PrintPage& page, const PrintArcArgs& a) {
  return PrintFigure(page, a, [&] { DrawDashed(page, a, 1); });
}

}  // namespace kelvo
