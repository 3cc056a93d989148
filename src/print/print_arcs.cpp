// The printer renderers of circles, arcs and ellipses: the frame test, the solid figure as one
// polyline and the dashed figure sampled at about four points per printed pixel.
#include "print/print_renderers.h"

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
  // The cosine and sine of an angle in degrees.
  static void Direction(double theta, double& c, double& s) {
    const double t = theta * kPi / 180;
    c = std::cos(t), s = std::sin(t);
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

// The dash pattern along a figure, in printer pixels: first dash a, gap g, second dash b, third
// dash c, as the limits T1..T6 of one cycle.
struct ArcPattern {
  double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T5 = 0, T6 = 0;
  double g = 0, b = 0, c = 0;
};

// Which samples of a figure fall in a dash. The pattern position starts at 0 and advances by the
// step length L from sample to sample, and starts again at 0 where a zero gap or a missing dash
// ends the cycle early, and past the cycle's end. So the positions run 0, L, 2L, ... up to a
// restart and then repeat: sample i stands at (i mod K) times L, whatever the sample count.
class DashSampler {
 public:
  // `samples` is how many samples the figure has: a figure of many cycles finds the answer of each
  // place of the cycle once.
  DashSampler(const ArcPattern& p, double L, int64_t samples) : p_(p), L_(L) {
    K_ = CycleLength();
    if (K_ > 0 && K_ <= kMaxTable && 4 * K_ <= samples) {
      drawn_.resize(size_t(K_));
      for (int64_t j = 0; j < K_; ++j) drawn_[size_t(j)] = InDash(j);
    }
  }

  // The place of sample i in the cycle, and of the sample after the one at place j: a walk along
  // a stretch of samples costs no division per sample.
  int64_t Phase(int64_t i) const { return K_ > 0 ? i % K_ : i; }
  int64_t Next(int64_t j) const { return ++j == K_ ? 0 : j; }
  // Whether the sample at place j of the cycle falls in a dash.
  bool Drawn(int64_t j) const { return drawn_.empty() ? InDash(j) : drawn_[size_t(j)]; }

 private:
  static constexpr int64_t kMaxTable = int64_t(1) << 16;

  bool InDash(int64_t j) const {
    const double pos = double(j) * L_;
    return pos < p_.T1 || (p_.T2 <= pos && pos < p_.T3) || (p_.T4 <= pos && pos < p_.T5);
  }

  // The number of samples before the position first starts again at 0 (0 when it never does
  // within any figure, which cannot happen: past the last gap it always does).
  int64_t CycleLength() const {
    // The states with a restart, in the order the position reaches them: [lo, hi), restart when a
    // step from inside reaches hi.
    struct State {
      double lo, hi;
      bool restarts;
    };
    const State states[] = {{0, p_.T1, p_.g == 0}, {p_.T1, p_.T2, p_.b == 0}, {p_.T3, p_.T4, p_.c == 0},
                            {p_.T5, p_.T6, true}};
    for (const State& s : states) {
      if (!s.restarts || !(s.hi > s.lo)) continue;
      const double first = std::ceil(s.lo / L_);  // the first sample at or after lo
      if (!(first * L_ < s.hi)) continue;          // no sample lands in this state
      double last = std::ceil(s.hi / L_) - 1;      // the last sample below hi
      while (last * L_ >= s.hi) last -= 1;
      while ((last + 1) * L_ < s.hi) last += 1;
      return int64_t(std::min(last + 1, 9e18));
    }
    // The first sample at or past the end of the cycle draws nothing and starts it again.
    double first = std::ceil(p_.T6 / L_);
    while (first > 0 && (first - 1) * L_ >= p_.T6) first -= 1;
    while (first * L_ < p_.T6) first += 1;
    return int64_t(std::min(first + 1, 9e18));
  }

  ArcPattern p_;
  double L_;
  int64_t K_ = 0;
  std::vector<uint8_t> drawn_;  // by place in the cycle, when found once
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

// Samples a dashed figure and hands every drawn sample's device point to `draw`, skipping the
// stretches of the figure that cannot reach the page; `gap` is called where a dash ends (at a
// sample that is not drawn, and before each stretch), so that consecutive points of one call
// run to the next belong to one dash.
template <class Draw, class Gap>
void SampleDashed(PrintPage& page, const PrintArcArgs& a, int margin, Draw&& draw, Gap&& gap) {
  const PrintMapping& m = page.map;
  ArcPattern pattern;
  if (!DashPatternOf(page, a.typ, pattern)) return;
  const double D = ArcSpan(a.s_kaku, a.e_kaku);
  const double n = std::ceil(26 * m.Pmm_x * a.r * m.FPrintbairitu * D / 360);
  if (!(n > 0) || !std::isfinite(n)) return;
  const int64_t N = int64_t(std::min(n, 9e15));
  const bool whole = D == 0 || D == 360;
  const double d = whole ? 360 / double(N) : D / double(N);
  const double start = whole ? 0 : a.s_kaku;
  // Arc dashes keep their printed pitch at any print scale, as straight lines do.
  const double L = (whole ? 360.0 : D) / 360 * 2 * kPi * a.r / double(N) * m.Pmm_x * m.FPrintbairitu;
  if (!(L > 0)) return;
  const DashSampler dashes(pattern, L, N);
  // The page in world millimetres, widened by the pen and a pixel or two.
  WorldBox page_box = m.PageBox();
  const double pad = (margin + 2) / (std::min(m.Pmm_x, m.Pmm_y) * m.FPrintbairitu);
  page_box.left_x -= pad, page_box.left_y -= pad, page_box.Right_x += pad, page_box.Right_y += pad;
  const double reach = a.r * std::max(1.0, std::fabs(a.henpei));
  const ArcPoints arc(a);
  // Within a stretch the sample directions follow by turning the first one, exact, by the step:
  // over a stretch's few dozen steps the rounding moves a sample by some 1e-14 of the radius,
  // far below a millionth of a pixel for any figure under a million pixels across; larger ones
  // take every direction exactly.
  const double pixelReach = reach * std::max(m.Pmm_x, m.Pmm_y) * m.FPrintbairitu;
  const bool rotate = page.arcSampling == ArcSampling::Rotation && pixelReach < 1e6;
  const double turn = d * kPi / 180, turnC = std::cos(turn), turnS = std::sin(turn);
  const PrintPixelMap toPage(m);
  QPoint last(INT32_MIN, INT32_MIN);
  auto run = [&](int64_t i0, int64_t i1) {
    gap();
    int64_t j = dashes.Phase(i0);
    double c, s;
    ArcPoints::Direction(NormalizeAngle(start + double(i0) * d), c, s);
    for (int64_t i = i0;; ++i) {
      if (dashes.Drawn(j)) {
        if (!rotate && i != i0) ArcPoints::Direction(NormalizeAngle(start + double(i) * d), c, s);
        double x, y;
        arc.Place(c, s, x, y);
        const QPoint p = toPage(x, y);
        if (p != last) {  // about two samples to a pixel: one stamp is enough
          last = p;
          draw(p);
        }
      } else {
        gap();
      }
      if (i == i1) break;
      j = dashes.Next(j);
      if (rotate) {
        const double nc = c * turnC - s * turnS;
        s = s * turnC + c * turnS, c = nc;
      }
    }
  };
  // Stretches of samples: one whose bounding box (its ends' box widened by how far the curve can
  // bow between them) misses the page is skipped, a long one is halved.
  // A generic lambda that takes itself, so that the recursion costs no type-erased call.
  auto stretch = [&](auto& self, int64_t i0, int64_t i1) -> void {
    if (i1 - i0 <= 64) {
      run(i0, i1);
      return;
    }
    double x0, y0, x1, y1;
    arc.At(NormalizeAngle(start + double(i0) * d), x0, y0);
    arc.At(NormalizeAngle(start + double(i1) * d), x1, y1);
    const double sweep = double(i1 - i0) * d * kPi / 180;
    const double bow = sweep >= kPi ? 2 * reach : reach * (1 - std::cos(sweep / 2)) + reach * sweep * sweep / 8;
    const double grow = std::min(bow + reach * 1e-9, 2 * reach);
    if (std::min(x0, x1) - grow > page_box.Right_x || std::max(x0, x1) + grow < page_box.left_x ||
        std::min(y0, y1) - grow > page_box.Right_y || std::max(y0, y1) + grow < page_box.left_y)
      return;
    const int64_t mid = i0 + (i1 - i0) / 2;
    self(self, i0, mid);
    self(self, mid + 1, i1);
  };
  stretch(stretch, 0, N);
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
// width 1) in the pen's colour. On a vector page the samples of one dash are joined into one
// stroke of the pen's width through the same points instead (a dash of one sample stays a dot):
// a page of vectors would otherwise carry a figure for every printed pixel. On a plain page the colour is converted and the dot's pixels
// found once per figure and then written straight into the page; a dot that crosses the page's
// or clip's edge, and every dot on a context that records its calls, goes through the context.
class Dots {
 public:
  Dots(DeviceContext& dc, int w) : dc_(dc), w_(w), colour_(dc.pen.color), vector_(dc.Vector()) {
    if (vector_) return;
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
  ~Dots() { Gap(); }
  // A dash ended: on a vector page its stroke is drawn.
  void Gap() {
    if (dash_.empty()) return;
    if (dash_.size() == 1) {
      Dot(dash_[0]);
    } else {
      const GdiPen kept = dc_.pen;
      const GdiBrush keptBrush = dc_.brush;
      dc_.pen = GdiPen{PenStyle::Solid, PenMode::Copy, w_, colour_};
      dc_.brush.style = BrushStyle::Clear;
      dc_.Polyline(dash_);
      dc_.pen = kept;
      dc_.brush = keptBrush;
    }
    dash_.clear();
  }
  void Put(QPoint p) {
    if (vector_) {
      dash_.push_back(p);
      return;
    }
    Dot(p);
  }

 private:
  void Dot(QPoint p) {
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

  DeviceContext& dc_;
  int w_;
  uint32_t colour_;
  bool vector_;
  std::vector<QPoint> dash_;  // the samples of the dash under way on a vector page
  uint32_t* bits_ = nullptr;
  qsizetype step_ = 0;
  QRect area_;
  uint32_t pixel_ = 0;
  const std::vector<QPoint>* shape_ = nullptr;
  int minX_ = 1, maxX_ = 0, minY_ = 1, maxY_ = 0;
};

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

void ArcdPrint(PrintPage& page, const PrintArcArgs& a) {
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
    {
      Dots dots(dc, w);
      SampleDashed(page, a, w, [&](QPoint p) { dots.Put(p); }, [&] { dots.Gap(); });
    }
    dc.pen = pen;
    dc.brush = brush;
  });
}

bool Arcd2PrintDot(PrintPage& page, const PrintArcArgs& a) {
  return PrintFigure(page, a, [&] {
    Dots dots(page.dc, 1);
    SampleDashed(page, a, 1, [&](QPoint p) { dots.Put(p); }, [&] { dots.Gap(); });
  });
}

}  // namespace kelvo
