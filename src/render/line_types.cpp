// The line types: pitch tables and their settings, the typed-line wrappers, the dash set-ups,
// the period engine, the per-pixel engine of arc chords and the print engine.
#include "render/line_types.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace kelvo {

namespace {

const SenpitchEntry& Pitch(const RenderContext& rc, int typ) { return rc.pens.Senpitch[size_t(typ - 1)]; }

// A line from (fx, fy) to (tx, ty), its end pixel left out, written straight into the pixels with
// the steps of the context's copy-mode line on the drawable area. Both ends must lie in the
// drawable area.
void DirectLine(uint32_t* bits, qsizetype step, uint32_t pixel, int fx, int fy, int tx, int ty) {
  StepLinePixels(bits + fy * step + fx, step, tx - fx, ty - fy, [pixel](uint32_t* p) { *p = pixel; });
}

}  // namespace

void SenTos(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ) {
  const WorldBox b = rc.ViewBox();
  double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  // A line with both ends clearly inside the view is kept whole, as the clipping would keep it.
  if (!(ClearlyInside(b, x1, y1) && ClearlyInside(b, x2, y2)) &&
      !ClipSegmentToRect(x1, y1, x2, y2, b.left_x, b.left_y, b.Right_x, b.Right_y, cx1, cy1, cx2, cy2))
    return;
  DrawDashedLine(rc, rc.X(cx1), rc.Y(cy1), rc.X(cx2), rc.Y(cy2), typ);
}

void SenTos2(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ) {
  if (!SegmentMeetsBox(rc.ViewBox(), x1, y1, x2, y2)) return;
  SenTos(rc, x1, y1, x2, y2, typ);
}

void SenTod(RenderContext& rc, double x1, double y1, double x2, double y2) {
  rc.dc.MoveTo(rc.X(x1), rc.Y(y1));
  rc.dc.LineTo(rc.X(x2), rc.Y(y2));
}

void MoveTod(RenderContext& rc, double x, double y) { rc.dc.MoveTo(rc.X(x), rc.Y(y)); }
void LineTod(RenderContext& rc, double x, double y) { rc.dc.LineTo(rc.X(x), rc.Y(y)); }
void Textoutd(RenderContext& rc, double x, double y, const QString& text) { rc.dc.TextOut(rc.X(x), rc.Y(y), text); }

bool ExtendAcrossView(const WorldBox& b, double& x1, double& y1, double& x2, double& y2) {
  const double sides[4][4] = {{b.left_x, b.left_y, b.Right_x, b.left_y},
                              {b.left_x, b.Right_y, b.Right_x, b.Right_y},
                              {b.left_x, b.left_y, b.left_x, b.Right_y},
                              {b.Right_x, b.left_y, b.Right_x, b.Right_y}};
  double found[2][2];
  int n = 0;
  for (const auto& s : sides) {
    if (!LineLineIntersection(x1, y1, x2, y2, s[0], s[1], s[2], s[3], found[n][0], found[n][1])) continue;
    if (++n == 2) break;
  }
  if (n < 2) return false;
  x1 = found[0][0], y1 = found[0][1], x2 = found[1][0], y2 = found[1][1];
  return true;
}

void SenToss2dd(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ, int32_t width,
                uint32_t color) {
  ExtendAcrossView(rc.ViewBox(), x1, y1, x2, y2);
  rc.dc.pen.style = PenStyle::Solid;
  rc.dc.pen.color = color;
  rc.dc.pen.width = width;
  DrawDashedLine(rc, rc.X(x1), rc.Y(y1), rc.X(x2), rc.Y(y2), typ);
}

void DrawDashedLine(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ) {
  DeviceContext& dc = rc.dc;
  auto plain = [&] {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
  };
  if (rc.d2d) {
    if (typ == kLineFloatSolid) {
      dc.DrawLine(QPointF(x1, y1), QPointF(x2, y2));
      return;
    }
    if (typ < 2 || typ > 9) return plain();
    const bool coarse = rc.view.Fbairitu < 0.6 && rc.settings.Ftensen_mabiki;
    const SenpitchEntry& p = Pitch(rc, typ);
    DashState& d = rc.dash;
    d = DashState{typ, 0, p[0], p[3], 0, 0};
    if (typ >= 5 && typ <= 8) d.ppitch_b1 = p[1];
    if (typ == 7 || typ == 8) d.ppitch_c1 = p[1];
    if (coarse) {
      if (typ <= 4) d.ppitch_a1 *= 2, d.paki *= 2;
      else if (typ <= 8) d.ppitch_a1 *= 2;
      else d.paki *= 3;
    }
    DrawDashPeriods(rc, x1, y1, x2, y2, typ);
    return;
  }
  dc.pen.style = PenStyle::Solid;
  if (typ == 102 || typ == 103) {
    dc.brush.style = BrushStyle::Clear;
    dc.pen.style = PenStyle::Dot;
    return plain();
  }
  const int n = typ > 100 ? typ - 100 : typ;
  if ((typ <= 100 && (n < 2 || n > 9)) || (typ > 100 && (n < 4 || n > 9))) return plain();
  const bool coarse = rc.settings.FDi2D_han || (rc.view.Fbairitu < 0.6 && rc.settings.Ftensen_mabiki);
  const SenpitchEntry& p = Pitch(rc, n);
  DashState& d = rc.dash;
  d = DashState{n, 0, p[0], p[3], 0, 0};
  if (n >= 5 && n <= 8) d.ppitch_b1 = d.ppitch_c1 = p[1];
  if (coarse) {
    if (n <= 4) d.ppitch_a1 *= 2, d.paki *= 2;
    else if (n <= 8) d.ppitch_a1 *= 2;
    else d.paki *= 3;
  }
  DrawDashPeriods(rc, x1, y1, x2, y2, uint8_t(n));
}

void DrawDashPeriods(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ) {
  DeviceContext& dc = rc.dc;
  const double len = PointDistance(x1, y1, x2, y2);
  if (len == 0) return;
  const DashState& d = rc.dash;
  const double period = DashPeriod(d, typ);
  if (!(period > 0) || !std::isfinite(period)) {
    // A pattern without length (a zero pitch) cannot be laid: the line is drawn solid.
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    return;
  }
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  const double ax = ux * d.ppitch_a1, ay = uy * d.ppitch_a1;
  const double gx = ux * d.paki, gy = uy * d.paki;
  const double bx = ux * d.ppitch_b1, by = uy * d.ppitch_b1;
  dc.MoveTo(x1, y1);
  // The dashes are laid from the start, their ends counted from it and cut toward zero as whole
  // pixels: Trunc(x1 + c) without rounding the sum, so that a line moved by whole pixels has its
  // dashes at the same places along it (a pan reuses the picture it has).
  const auto pixel = [](int base, double c) {
    return static_cast<int>(base + (c >= -double(base) ? std::floor(c) : std::ceil(c)));
  };
  double cx = 0, cy = 0, sx = 0, sy = 0;
  const int64_t n = Trunc(len / period);
  // A dash with both ends in the drawable area of a context that allows it is written straight
  // into the pixels as its line would be (see DeviceContext::DirectCopyPixels); the current
  // position is then left where the last line ended.
  DeviceContext::DirectPixels px;
  bool direct = rc.directDashes && dc.DirectCopyPixels(px);
  const int left = px.area.left(), right = px.area.right(), top = px.area.top(), bottom = px.area.bottom();
  bool moved = false;  // the context's position lags behind the lines written directly
  int endX = 0, endY = 0;  // where the last line written directly ended
  auto line = [&](int fx, int fy, int tx, int ty) {
    if (direct && fx >= left && fx <= right && fy >= top && fy <= bottom && tx >= left && tx <= right && ty >= top &&
        ty <= bottom) {
      DirectLine(px.bits, px.step, px.pixel, fx, fy, tx, ty);
      moved = true;
      endX = tx, endY = ty;
      return;
    }
    dc.MoveTo(fx, fy);
    dc.LineTo(tx, ty);
    moved = false;
    // The pixels are asked for again after a call through the context, as their terms require.
    if (direct) direct = dc.DirectCopyPixels(px);
  };
  auto settle = [&] {
    if (moved) dc.MoveTo(endX, endY);
  };
  auto dash = [&](double stepx, double stepy) {
    cx += stepx, cy += stepy;
    line(pixel(x1, sx), pixel(y1, sy), pixel(x1, cx), pixel(y1, cy));
    cx += gx, cy += gy;
    sx = cx, sy = cy;
  };
  const int shorts = typ == 5 || typ == 6 ? 1 : typ == 7 || typ == 8 ? 2 : 0;
  const bool gdi = !rc.d2d;
  int tick = 0;
  const int64_t dashes = typ == 9 && !gdi ? n + 1 : n;
  for (int64_t i = 0; i < dashes; ++i) {
    if (gdi && ++tick == 10) {
      tick = 0;
      if (rc.StopByButtons()) return settle();
    }
    dash(ax, ay);
    for (int k = 0; k < shorts; ++k) dash(bx, by);
  }
  if (typ != 9) line(pixel(x1, sx), pixel(y1, sy), x2, y2);
  settle();
}

bool SetArcDash(RenderContext& rc, uint8_t typ) {
  if (typ < 2 || typ > 9) return false;
  const SenpitchEntry& p = Pitch(rc, typ);
  DashState& d = rc.dash;
  if (typ <= 4 || typ == 9) d = DashState{typ, 0, p[0] + 1, p[3], 0, 0};
  else if (typ <= 6) d = DashState{typ, 0, p[0], p[3], p[1], 0};
  else d = DashState{typ, 0, p[0], p[3], p[1], p[1]};
  return true;
}

namespace {

// The per-pixel dash engine's pattern kinds: one dash and a gap (types 2-4), a long and a short
// dash (5, 6), a long and two short dashes (7, 8), and dots without the chord joins (9).
enum class DashKind { One, Two, Three, Dots, None };

DashKind KindOf(int32_t ptyp) {
  switch (ptyp) {
    case 2: case 3: case 4: return DashKind::One;
    case 5: case 6: return DashKind::Two;
    case 7: case 8: return DashKind::Three;
    case 9: return DashKind::Dots;
    default: return DashKind::None;
  }
}

// A pixel within one of a chord end inside a dash is drawn to, so that the chords of an arc join.
// A function of its own rather than a lambda over DashPixel's arguments: one the compiler leaves
// out of line has every argument stored for it at every pixel.
template <class Pen>
[[gnu::always_inline]] inline void CloseOnEnd(Pen& dc, int px, int py, int x1, int y1, int x2, int y2) {
  if ((std::abs(x2 - px) <= 1 && std::abs(y2 - py) <= 1) || (std::abs(x1 - px) <= 1 && std::abs(y1 - py) <= 1))
    dc.LineTo(px, py);
}

// One pixel of the per-pixel dash engine: counts it in `k`, and at the pattern's steps moves to
// it, draws to it, starts the pattern again or closes a dash on a chord end. Inline: every pixel of
// a dashed arc passes here.
template <DashKind Kind, class Pen>
[[gnu::always_inline]] inline void DashPixel(Pen& dc, int32_t& k, int a, int g, int b, int px, int py, int x1, int y1,
                                             int x2, int y2) {
  const int n = ++k;
  if constexpr (Kind == DashKind::One) {
    if (n == 1) dc.MoveTo(px, py);
    else if (n == a) dc.LineTo(px, py);
    else if (n == a + g) k = 0;
    else if (n >= 2 && n < a) CloseOnEnd(dc, px, py, x1, y1, x2, y2);
  } else if constexpr (Kind == DashKind::Two) {
    if (n == 1) dc.MoveTo(px, py);
    else if (n == a) dc.LineTo(px, py);
    else if (n == a + g) dc.MoveTo(px, py);
    else if (n == a + g + b) dc.LineTo(px, py);
    else if (n == a + 2 * g + b) k = 0;
    else if ((n >= 2 && n < a) || (n > a + g && n < a + g + b)) CloseOnEnd(dc, px, py, x1, y1, x2, y2);
  } else if constexpr (Kind == DashKind::Three) {
    if (n == 1) dc.MoveTo(px, py);
    else if (n == a) dc.LineTo(px, py);
    else if (n == a + g) dc.MoveTo(px, py);
    else if (n == a + g + b) dc.LineTo(px, py);
    else if (n == a + 2 * g + b) dc.MoveTo(px, py);
    else if (n == a + 2 * g + 2 * b) dc.LineTo(px, py);
    else if (n == a + 3 * g + 2 * b) k = 0;
    else if ((n >= 2 && n < a) || (n > a + g && n < a + g + b) || (n > a + 2 * g + b && n < a + 2 * g + 2 * b))
      CloseOnEnd(dc, px, py, x1, y1, x2, y2);
  } else if constexpr (Kind == DashKind::Dots) {
    if (n == 1) dc.MoveTo(px, py);
    else if (n == a) dc.LineTo(px, py);
    else if (n == a + g) k = 0;
  }
}

// The smallest count above k at which the pattern does something (moves, draws or starts again);
// INT32_MAX when there is none.
template <DashKind Kind>
int32_t NextStep(int32_t k, int a, int g, int b) {
  int32_t steps[7] = {1, a, a + g, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  if constexpr (Kind == DashKind::Two || Kind == DashKind::Three) steps[3] = a + g + b, steps[4] = a + 2 * g + b;
  if constexpr (Kind == DashKind::Three) steps[5] = a + 2 * g + 2 * b, steps[6] = a + 3 * g + 2 * b;
  int32_t next = INT32_MAX;
  for (const int32_t t : steps) next = std::min(next, t > k ? t : INT32_MAX);
  return next;
}

// The pen of a chord wholly on the image while the device context allows direct pixels (see
// DeviceContext::DirectCopyPixels): MoveTo and LineTo write what the context's would, a step to a
// neighbouring pixel its start pixel alone. The caller checked that the position it starts from
// and every pixel of the chord lie in the drawable area, so every line does.
class DirectPen {
 public:
  DirectPen(DeviceContext& dc, const DeviceContext::DirectPixels& px)
      : dc_(&dc), bits_(px.bits), step_(px.step), pixel_(px.pixel), x_(dc.PenPos().x()), y_(dc.PenPos().y()) {}
  void MoveTo(int x, int y) { x_ = x, y_ = y; }
  [[gnu::always_inline]] void LineTo(int x, int y) {
    if (unsigned(x) - unsigned(x_) + 1u <= 2u && unsigned(y) - unsigned(y_) + 1u <= 2u) {
      if (x != x_ || y != y_) bits_[y_ * step_ + x_] = pixel_;
    } else {
      DirectLine(bits_, step_, pixel_, x_, y_, x, y);
    }
    x_ = x, y_ = y;
  }
  int X() const { return x_; }
  int Y() const { return y_; }
  // Leaves the context's current position where the pen is.
  void Finish() { dc_->MoveTo(x_, y_); }

 private:
  DeviceContext* dc_;
  uint32_t* bits_;
  qsizetype step_;
  uint32_t pixel_;
  int x_, y_;
};

// The pixels of a chord from (x1, y1) to (x2, y2), both ends included, through the dash engine
// drawing with `dc`.
// Out of line: the arc's chord loop that calls it for its long chords keeps its own state in
// registers.
template <DashKind Kind, class Pen>
[[gnu::noinline]] void StepPixels(RenderContext& rc, Pen& dc, int x1, int y1, int x2, int y2) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int adx = std::abs(dx), ady = std::abs(dy);
  const bool xMajor = adx > ady;
  const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  // One step along the major axis, and the extra step across it.
  const int majorX = xMajor ? sMajor : 0, majorY = xMajor ? 0 : sMajor;
  const int minorX = xMajor ? 0 : sMinor, minorY = xMajor ? sMinor : 0;
  // The counter and the pitches live in locals for the run of the chord.
  int32_t k = rc.dash.Cnt;
  const int a = rc.dash.ppitch_a1, g = rc.dash.paki, b = rc.dash.ppitch_b1;
  // The error term in halves, so that it stays an integer; stepped without a branch, since
  // whether the minor coordinate moves is as good as random.
  int64_t e2 = major;
  const int64_t twoMinor = 2 * int64_t(minor), twoMajor = 2 * int64_t(major);
  int px = x1, py = y1;
  auto step = [&] {
    e2 -= twoMinor;
    const int across = int(e2 >> 63);  // -1 when the minor coordinate moves
    e2 += across & twoMajor;
    px += majorX + (across & minorX);
    py += majorY + (across & minorY);
  };
  auto pixel = [&] { DashPixel<Kind, Pen>(dc, k, a, g, b, px, py, x1, y1, x2, y2); };
  pixel();
  // Pixels within one of either end may close a dash onto the end; those between cannot, and
  // only the counts where the pattern acts need the full test.
  int i = 1;
  for (; i <= major && i <= 1; ++i) step(), pixel();
  // The pixels up to the next count where the pattern acts only count: they are passed over in
  // one jump, the position and error term found as the single steps would leave them.
  // Wide arithmetic only for chords long enough to overflow 64 bits.
  const bool narrow = major < (1 << 30);
  auto jump = [&](int64_t j) {
    int64_t c;  // the steps among them that move across
    if (narrow) {
      c = (j * twoMinor - e2 + twoMajor - 1) / twoMajor;
      e2 = e2 - j * twoMinor + c * twoMajor;
    } else {
      c = int64_t((__int128(j) * twoMinor - e2 + twoMajor - 1) / twoMajor);
      e2 = int64_t(e2 - __int128(j) * twoMinor + __int128(c) * twoMajor);
    }
    px += int(majorX * j + minorX * c);
    py += int(majorY * j + minorY * c);
  };
  int32_t next = NextStep<Kind>(k, a, g, b);
  while (i <= major - 2) {
    const int64_t quiet = std::min<int64_t>(int64_t(next) - 1 - k, int64_t(major) - 2 - i + 1);
    if (quiet > 0) {
      jump(quiet);
      k += int32_t(quiet);
      i += int(quiet);
      continue;
    }
    step();
    pixel();
    next = NextStep<Kind>(k, a, g, b);
    ++i;
  }
  for (; i <= major; ++i) step(), pixel();
  rc.dash.Cnt = k;
}

}  // namespace

void StepLinePixels(RenderContext& rc, int x1, int y1, int x2, int y2) {
  switch (KindOf(rc.dash.ptyp)) {
    case DashKind::One: return StepPixels<DashKind::One>(rc, rc.dc, x1, y1, x2, y2);
    case DashKind::Two: return StepPixels<DashKind::Two>(rc, rc.dc, x1, y1, x2, y2);
    case DashKind::Three: return StepPixels<DashKind::Three>(rc, rc.dc, x1, y1, x2, y2);
    case DashKind::Dots: return StepPixels<DashKind::Dots>(rc, rc.dc, x1, y1, x2, y2);
    case DashKind::None: return StepPixels<DashKind::None>(rc, rc.dc, x1, y1, x2, y2);
  }
}

namespace {

// What the pattern does at each count, as DashPixel decides it: nothing, a move, a draw, a restart
// of the count, or a draw only on a pixel within one of a chord end. kAsk: the count lies beyond
// the table, DashPixel itself decides.
enum DashAction : uint8_t { kQuiet, kMove, kDraw, kRestart, kClose, kAsk };

// The actions of one pattern at the counts 1..size, found by asking DashPixel itself at every
// count, once on a pixel far from the chord's ends and once on an end, so that they are its own
// by construction. Kept for the last few patterns of this thread: an arc's chords and the next
// arc of the same type share them.
struct DashActions {
  static constexpr int kMaxSize = 512;
  DashKind kind = DashKind::None;
  int a = 0, g = 0, b = 0;
  int size = 0;  // counts 1..size are in the table; act[0] is kAsk
  std::array<uint8_t, kMaxSize + 1> act{};
  // From each count, how many counts in a row (it included) share its action within the table.
  std::array<uint16_t, kMaxSize + 1> run{};
};

// A pen that only notes what it was asked to do.
struct ProbePen {
  bool moved = false, drew = false;
  void MoveTo(int, int) { moved = true; }
  void LineTo(int, int) { drew = true; }
};

template <DashKind Kind>
const DashActions& ActionsOf(int a, int g, int b) {
  static thread_local std::array<DashActions, 8> kept;
  static thread_local size_t next = 0;
  for (const DashActions& t : kept)
    if (t.kind == Kind && t.a == a && t.g == g && t.b == b) return t;
  DashActions& t = kept[next];
  next = (next + 1) % kept.size();
  t.kind = Kind, t.a = a, t.g = g, t.b = b;
  // The counts up to the largest step of the pattern; a count beyond it is asked for.
  const int64_t last = std::max<int64_t>({1, a, int64_t(a) + g, int64_t(a) + g + b, int64_t(a) + 2 * int64_t(g) + b,
                                          int64_t(a) + 2 * int64_t(g) + 2 * int64_t(b),
                                          int64_t(a) + 3 * int64_t(g) + 2 * int64_t(b)});
  t.size = int(std::min<int64_t>(last, DashActions::kMaxSize));
  t.act[0] = kAsk;
  for (int n = 1; n <= t.size; ++n) {
    ProbePen far;
    int32_t k = n - 1;
    DashPixel<Kind>(far, k, a, g, b, 3, 3, 0, 0, 0, 0);
    if (far.moved) t.act[size_t(n)] = kMove;
    else if (far.drew) t.act[size_t(n)] = kDraw;
    else if (k != n) t.act[size_t(n)] = kRestart;
    else {
      ProbePen end;
      k = n - 1;
      DashPixel<Kind>(end, k, a, g, b, 0, 0, 0, 0, 0, 0);
      t.act[size_t(n)] = end.drew ? kClose : kQuiet;
    }
  }
  t.run[0] = 0;
  for (int n = t.size; n >= 1; --n)
    t.run[size_t(n)] = uint16_t(n < t.size && t.act[size_t(n) + 1] == t.act[size_t(n)] ? t.run[size_t(n) + 1] + 1 : 1);
  return t;
}

// The chords of one arc through the per-pixel engine, as StepLinePixels would lay them one by one,
// with the state of the walk kept in locals from chord to chord: the counter, the pattern's actions
// and, while the device context allows it (DeviceContext::DirectCopyPixels) and a chord and the
// current position lie in the drawable area, the direct pen. Any other chord goes through the
// context.
template <DashKind Kind>
void DashChords(RenderContext& rc, const QPoint* pts, const char* near, int G, bool abortable) {
  DeviceContext& dc = rc.dc;
  const int a = rc.dash.ppitch_a1, g = rc.dash.paki, b = rc.dash.ppitch_b1;
  const DashActions& actions = ActionsOf<Kind>(a, g, b);
  const uint8_t* const act = actions.act.data();
  const unsigned size = unsigned(actions.size);
  DeviceContext::DirectPixels px;
  bool direct = dc.DirectCopyPixels(px);
  DirectPen pen(dc, px);
  int left = px.area.left(), right = px.area.right(), top = px.area.top(), bottom = px.area.bottom();
  auto inArea = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  int32_t k = rc.dash.Cnt;
  auto finish = [&] {
    if (direct) pen.Finish();
    rc.dash.Cnt = k;
  };
  for (int i = 0; i < G; ++i) {
    if (abortable && rc.StopByButtons()) return finish();
    const int x1 = pts[i].x(), y1 = pts[i].y(), x2 = pts[i + 1].x(), y2 = pts[i + 1].y();
    if (!near[i]) {
      if (direct) pen.MoveTo(x2, y2);
      else dc.MoveTo(x2, y2);
      continue;
    }
    if (direct && inArea(x1, y1) && inArea(x2, y2) && inArea(pen.X(), pen.Y())) {
      // The chords of an arc are mostly a few pixels long and are laid here; the longer ones go
      // to StepPixels for its jumps over the quiet pixels.
      const int dx = x2 - x1, dy = y2 - y1, adx = std::abs(dx), ady = std::abs(dy);
      const bool xMajor = adx > ady;
      const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
      if (major > 16) {
        rc.dash.Cnt = k;
        StepPixels<Kind>(rc, pen, x1, y1, x2, y2);
        k = rc.dash.Cnt;
        continue;
      }
      const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
      const int majorX = xMajor ? sMajor : 0, majorY = xMajor ? 0 : sMajor;
      const int minorX = xMajor ? 0 : sMinor, minorY = xMajor ? sMinor : 0;
      // Most chords lie wholly inside a gap or wholly inside a dash: in a gap nothing is drawn,
      // in a dash the pixels within one of either end (the first two and the last two) are drawn
      // to, and the pixels between only count.
      const unsigned first = unsigned(k) + 1u;
      if (first <= size && actions.run[first] > unsigned(major) &&
          (act[first] == kQuiet || act[first] == kClose)) {
        if (act[first] == kClose) {
          pen.LineTo(x1, y1);
          if (major >= 1) {
            // The second pixel: one step along, and one across when the error term falls below 0.
            const int across1 = major < 2 * minor;
            const int sx = x1 + majorX + (across1 ? minorX : 0), sy = y1 + majorY + (across1 ? minorY : 0);
            pen.LineTo(sx, sy);
            if (major >= 3) {
              // The last but one: the steps across up to it, the least count that keeps the error
              // term major - 2 (major - 1) minor + 2 c major from below 0.
              const int num = 2 * (major - 1) * minor - major;
              const int c = num <= 0 ? 0 : (num + 2 * major - 1) / (2 * major);
              const int back = minor - c;  // 1 when the last step moved across
              pen.LineTo(x2 - majorX - back * minorX, y2 - majorY - back * minorY);
            }
            if (major >= 2) pen.LineTo(x2, y2);
          }
        }
        k += major + 1;
        continue;
      }
      // Otherwise the chord's pixels, stepped as StepPixels steps them, and the pattern laid on
      // them a run of equal actions at a time.
      int cx[17], cy[17];
      {
        int e2 = major, x = x1, y = y1;
        cx[0] = x, cy[0] = y;
        for (int j = 1; j <= major; ++j) {
          e2 -= 2 * minor;
          const int across = e2 >> 31;  // -1 when the minor coordinate moves
          e2 += across & (2 * major);
          x += majorX + (across & minorX);
          y += majorY + (across & minorY);
          cx[j] = x, cy[j] = y;
        }
      }
      for (int j = 0; j <= major;) {
        const unsigned n = unsigned(k) + 1u;
        const uint8_t t = n <= size ? act[n] : uint8_t(kAsk);
        if (t == kQuiet || t == kClose) {
          const int end = j + std::min<int>(actions.run[n], major + 1 - j);
          if (t == kClose) {
            // The pixels within one of an end: the first two and the last two.
            for (int e = j; e < end && e <= 1; ++e) pen.LineTo(cx[e], cy[e]);
            for (int e = std::max({j, major - 1, 2}); e < end; ++e) pen.LineTo(cx[e], cy[e]);
          }
          k += end - j;
          j = end;
          continue;
        }
        if (t == kMove) ++k, pen.MoveTo(cx[j], cy[j]);
        else if (t == kDraw) ++k, pen.LineTo(cx[j], cy[j]);
        else if (t == kRestart) k = 0;
        else DashPixel<Kind>(pen, k, a, g, b, cx[j], cy[j], x1, y1, x2, y2);
        ++j;
      }
      continue;
    }
    if (direct) pen.Finish();
    rc.dash.Cnt = k;
    StepPixels<Kind>(rc, dc, x1, y1, x2, y2);
    k = rc.dash.Cnt;
    direct = dc.DirectCopyPixels(px);
    if (direct) {
      pen = DirectPen(dc, px);
      left = px.area.left(), right = px.area.right(), top = px.area.top(), bottom = px.area.bottom();
    }
  }
  finish();
}

}  // namespace

void StepArcChords(RenderContext& rc, const QPoint* pts, const char* near, int G, bool abortable) {
  if (rc.directDashes) {
    switch (KindOf(rc.dash.ptyp)) {
      case DashKind::One: return DashChords<DashKind::One>(rc, pts, near, G, abortable);
      case DashKind::Two: return DashChords<DashKind::Two>(rc, pts, near, G, abortable);
      case DashKind::Three: return DashChords<DashKind::Three>(rc, pts, near, G, abortable);
      case DashKind::Dots: return DashChords<DashKind::Dots>(rc, pts, near, G, abortable);
      case DashKind::None: break;
    }
  }
  for (int i = 0; i < G; ++i) {
    if (abortable && rc.StopByButtons()) return;
    const QPoint p = pts[i], q = pts[i + 1];
    if (!near[i]) rc.dc.MoveTo(q.x(), q.y());
    else StepLinePixels(rc, p.x(), p.y(), q.x(), q.y());
  }
}

void StepDashPixel(RenderContext& rc, int px, int py, int x1, int y1, int x2, int y2) {
  DashState& d = rc.dash;
  const int a = d.ppitch_a1, g = d.paki, b = d.ppitch_b1;
  switch (KindOf(d.ptyp)) {
    case DashKind::One: return DashPixel<DashKind::One, DeviceContext>(rc.dc, d.Cnt, a, g, b, px, py, x1, y1, x2, y2);
    case DashKind::Two: return DashPixel<DashKind::Two, DeviceContext>(rc.dc, d.Cnt, a, g, b, px, py, x1, y1, x2, y2);
    case DashKind::Three: return DashPixel<DashKind::Three, DeviceContext>(rc.dc, d.Cnt, a, g, b, px, py, x1, y1, x2, y2);
    case DashKind::Dots: return DashPixel<DashKind::Dots, DeviceContext>(rc.dc, d.Cnt, a, g, b, px, py, x1, y1, x2, y2);
    case DashKind::None: return DashPixel<DashKind::None, DeviceContext>(rc.dc, d.Cnt, a, g, b, px, py, x1, y1, x2, y2);
  }
}

double DashPeriod(const DashState& d, int typ) {
  if (typ == 5 || typ == 6) return double(d.ppitch_a1) + d.ppitch_b1 + 2.0 * d.paki;
  if (typ == 7 || typ == 8) return double(d.ppitch_a1) + d.ppitch_b1 + d.ppitch_c1 + 3.0 * d.paki;
  return double(d.ppitch_a1) + d.paki;
}

void DrawDashedLinePrint(DeviceContext& dc, const PenTables& pens, double pmm, int x1, int y1, int x2, int y2,
                         uint8_t typ) {
  const double len = PointDistance(x1, y1, x2, y2);
  if (len < 1) return;
  if (typ == 1) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    return;
  }
  if (typ < 2 || typ > 8) return;
  const PrSenpitchEntry& p = pens.prSenpitch[size_t(typ - 1)];
  const double d1 = pmm * p[0], g = pmm * p[3];
  const double d2 = typ >= 5 ? pmm * p[1] : 0, d3 = typ >= 7 ? pmm * p[1] : 0;
  const double period = (d1 > 0 ? d1 + g : 0) + (d2 > 0 ? d2 + g : 0) + (d3 > 0 ? d3 + g : 0);
  dc.MoveTo(x1, y1);
  dc.pen.style = PenStyle::Solid;
  if (!(period > 0) || !std::isfinite(period)) {
    // No usable pattern: the line is drawn solid rather than not at all.
    dc.LineTo(x2, y2);
    return;
  }
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  double cx = x1, cy = y1, S = 0;
  for (int rep = 0; rep < 100000; ++rep) {
    for (double d : {d1, d2, d3}) {
      if (!(d > 0)) continue;
      S += d;
      if (S >= len) {
        dc.LineTo(x2, y2);
        return;
      }
      cx += ux * d, cy += uy * d;
      dc.LineTo(int(Trunc(cx)), int(Trunc(cy)));
      S += g;
      if (S >= len) return;
      cx += ux * g, cy += uy * g;
      dc.MoveTo(int(Trunc(cx)), int(Trunc(cy)));
    }
  }
}

}  // namespace kelvo
