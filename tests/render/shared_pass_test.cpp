// The plain element pass shared among threads gives the picture of the one-thread pass: a dense
// mixed sheet at several zooms (runs overlapping everywhere, figures crossing the image's edges),
// a stop during the first run, and a pass started by a task of a full shared pool. The
// antialiased pass drawn in bands does too. The redraw's held lines leave the pixels of figures
// drawn one by one, on random drawings.
#include "render/redraw.h"
#include "render/shared_pass.h"
#include "render_fixture.h"
#include "settings/canvas_settings.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

namespace kelvo {
namespace {

// Lines of every type, circles, arcs and tilted ellipses of all sizes (some wider than the
// image), points, and horizontal, turned and vertical texts, in many colours so that the order
// in which they cover each other shows.
// With `solidOnly`, only the solid lines and the points are kept.
void FillDense(Drawing& d, int n, bool solidOnly = false) {
  const CanvasSettings defaults;
  d.pens.Senpitch = defaults.Senpitch;
  d.pens.prSenpitch = defaults.prSenpitch;
  for (int i = 0; i < kPens; ++i) d.pens.Pen_color[size_t(i)] = 0x00102030u * uint32_t(i % 7 + 1) ^ uint32_t(i);
  Rmoziretu2& style = d.FMyMoziRetu[0];
  style.Haba = 40, style.takasa = 50, style.Pitch = 5, style.Futosa = 400, style.col = 0x00336699;
  style.fontname.assign("Sans");
  Tdrawinp& s = d.store;
  s.FStrList = {QStringLiteral("平面図"), QStringLiteral("W=1200"), QStringLiteral("縦書きの文字"),
                QStringLiteral("階段 UP")};
  for (int i = 0; i < n; ++i) {
    Rdata e;
    e.col = uint8_t(1 + i % 9);
    e.flg = uint8_t(i % 23 == 0 ? 1 : 0);
    const double x = std::fmod(i * 37.3, 420), y = std::fmod(i * 53.7, 297);
    switch (i % 5) {
      case 0:
      case 1:
        e.ztyp = DrSen;
        e.typ = uint8_t(1 + i % 9);
        e.x1 = x, e.y1 = y, e.x2 = x + 90 - i % 180, e.y2 = y + 45 - i % 70;
        break;
      case 2:
        e.ztyp = Dren;
        e.typ = uint8_t(1 + (i / 5) % 9);
        e.ex1 = x, e.ey1 = y, e.r = 1 + i % 150;
        e.henpei = i % 3 == 0 ? 0.4 : 1;
        e.kaisikaku = i % 2 ? 0 : 0.3, e.syurokaku = i % 2 ? 2 * M_PI : 4.0;
        e.katamuki = i % 5 * 0.2;
        break;
      case 3:
        e.ztyp = DrTen;
        e.tx1 = x, e.ty1 = y;
        break;
      default:
        e.ztyp = DrMozi;
        e.mx1 = x, e.my1 = y, e.mx2 = x + 30, e.my2 = y;
        e.kakudo = i % 3 == 0 ? 30 : 0;
        e.y_t = i % 7 == 0 ? 32 : 0;
        e.s = i % 4;
        break;
    }
    if (solidOnly && e.ztyp != DrSen && e.ztyp != DrTen) continue;
    if (solidOnly) e.typ = 1;
    s.Fdata.push_back(e);
  }
  s.FRead_Check.fill(2);
}

// A 640 x 400 view from (left, bottom) at the zoom.
ViewTransform ViewAt(double zoom, double left, double bottom) {
  ViewTransform v;
  v.mm = 96 / 25.4;
  v.width = 640, v.height = 400;
  v.Fbairitu = zoom;
  v.left_x = left, v.left_y = bottom;
  v.Right_x = left + v.width / (v.mm * zoom), v.Right_y = bottom + v.height / (v.mm * zoom);
  return v;
}

// Tasks that hold threads of a pool until released. Release() or the end of the scope lets them
// go, and the scope then waits until every one of them has ended, so that none outlives the test
// (one that starts only after the release ends at once).
class HeldThreads {
 public:
  HeldThreads(QThreadPool& pool, int count) : count_(count) {
    for (int k = 0; k < count; ++k)
      pool.start([s = state_] {
        std::unique_lock lock(s->mutex);
        s->changed.wait(lock, [&] { return s->released; });
        ++s->ended;
        s->changed.notify_all();
      });
  }
  ~HeldThreads() {
    Release();
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->ended == count_; });
  }
  HeldThreads(const HeldThreads&) = delete;
  HeldThreads& operator=(const HeldThreads&) = delete;
  void Release() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int ended = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  int count_;
};

// The redraw's picture on a black image; with a clip, only the clip's pixels are drawn.
QImage Picture(const Drawing& d, const ViewTransform& v, int threads, bool smooth,
               const InputProbe* input = nullptr, bool holdLines = true, const QRect& clip = QRect()) {
  SetSharedPassThreads(-threads);
  DrawSettings settings;
  settings.PaperWidth = 420, settings.PaperHeight = 297;
  settings.FDi2D_han = smooth, settings.FDi2Dsai_han = smooth;
  QImage img(v.width, v.height, QImage::Format_RGB32);
  img.fill(0xFF000000);
  DeviceContext dc(&img);
  dc.holdLines = holdLines;
  if (!clip.isNull()) dc.SetClipRect(clip);
  RedrawOptions o;
  o.input = input;
  RedrawDrawing(d, v, settings, dc, o);
  SetSharedPassThreads(0);
  return img;
}

TEST(SharedElementPass, SamePictureAsOnePass) {
  Drawing d;
  FillDense(d, 3000);
  struct Case {
    double zoom, left, bottom;
  };
  const Case cases[] = {{0.4, 0, 0}, {1, 50, 40}, {3, 100, 100}, {12, 130, 120}};
  for (const Case& c : cases) {
    const ViewTransform v = ViewAt(c.zoom, c.left, c.bottom);
    for (const bool smooth : {false, true}) {
      const QImage one = Picture(d, v, 1, smooth);
      for (const int threads : {2, 3, 5}) {
        EXPECT_TRUE(Picture(d, v, threads, smooth) == one)
            << "zoom " << c.zoom << (smooth ? " smooth" : " plain") << ", " << threads << " threads";
      }
    }
  }
}

// A seeded random drawing: lines of every type, circles, arcs, tilted ellipses, points and texts
// of all directions and sizes, some selected, spread over and beyond the sheet.
void FillRandom(Drawing& d, int n, uint32_t seed) {
  FillDense(d, 0);
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
  for (int i = 0; i < n; ++i) {
    Rdata e;
    e.col = uint8_t(1 + pick(9));
    e.flg = uint8_t(pick(15) == 0 ? 1 : 0);
    const double x = uniform(-50, 470), y = uniform(-30, 330), reach = pick(4) == 0 ? 200 : 12;
    switch (pick(6)) {
      case 0:
      case 1:
        e.ztyp = DrSen;
        e.typ = uint8_t(1 + pick(9));
        e.x1 = x, e.y1 = y, e.x2 = x + uniform(-reach, reach), e.y2 = y + uniform(-reach, reach);
        break;
      case 2:
        e.ztyp = Dren;
        e.typ = uint8_t(1 + pick(9));
        e.ex1 = x, e.ey1 = y, e.r = pick(3) == 0 ? uniform(0, 1) : uniform(1, reach);
        e.henpei = pick(3) == 0 ? uniform(0.2, 1) : 1;
        e.kaisikaku = pick(2) ? 0 : uniform(0, 6.3), e.syurokaku = pick(2) ? 0 : uniform(0, 6.3);
        e.katamuki = pick(2) ? 0 : uniform(0, 6.3);
        break;
      case 3:
        e.ztyp = DrTen;
        e.tx1 = x, e.ty1 = y;
        break;
      default:
        e.ztyp = DrMozi;
        e.mx1 = x, e.my1 = y, e.mx2 = x + uniform(1, 40), e.my2 = y;
        e.kakudo = pick(3) == 0 ? uniform(0, 360) : pick(2) ? 0 : 90;
        e.y_t = pick(5) == 0 ? 32 : 0;
        e.s = pick(4);
        break;
    }
    d.store.Fdata.push_back(e);
  }
}

TEST(FullRedraw, TextsSetFromRememberedPixelsMatchTextsPaintedAfresh) {
  // The plain redraw sets level texts from their remembered pixels; painting every text afresh is
  // the model. Seeded random drawings at zooms where texts are frames, small and large glyphs,
  // texts crossing the image's edges, with and without a clip, drawn twice so that the second
  // redraw finds every text remembered.
  struct Case {
    uint32_t seed;
    double zoom, left, bottom;
    QRect clip;
  };
  const Case cases[] = {{3, 1, 0, 0, {}}, {4, 3, 60, 50, {}}, {5, 8, 120, 100, {}}, {6, 3, 100, 80, {50, 40, 300, 200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    Drawing d;
    FillRandom(d, 1500, c.seed);
    const ViewTransform v = ViewAt(c.zoom, c.left, c.bottom);
    DrawSettings settings;
    settings.PaperWidth = 420, settings.PaperHeight = 297;
    QImage afresh(v.width, v.height, QImage::Format_RGB32), remembered = afresh;
    for (QImage* img : {&afresh, &remembered}) {
      img->fill(0xFF000000);
      DeviceContext dc(img);
      if (!c.clip.isNull()) dc.SetClipRect(c.clip);
      RedrawOptions o;
      o.rememberGlyphs = img == &remembered;
      for (int k = 0; k < 2; ++k) RedrawDrawing(d, v, settings, dc, o);
      EXPECT_FALSE(dc.cacheGlyphs);
    }
    EXPECT_TRUE(afresh == remembered);
  }
}

TEST(RedrawPixels, HeldLinesLeaveThePixelsOfFiguresDrawnOneByOne) {
  // Random drawings at several views, on both contexts, one thread and shared: the redraw with
  // antialiased lines held and the painter told only what changed against every figure drawn
  // with the painter set up afresh.
  for (const uint32_t seed : {1u, 2u, 3u}) {
    Drawing d;
    FillRandom(d, 2500, seed);
    struct Case {
      double zoom, left, bottom;
    };
    for (const Case& c : {Case{0.3, -20, -10}, Case{1, 60, 40}, Case{4, 150, 100}, Case{25, 200, 150}}) {
      const ViewTransform v = ViewAt(c.zoom, c.left, c.bottom);
      for (const bool smooth : {false, true})
        for (const int threads : {1, 3})
          EXPECT_TRUE(Picture(d, v, threads, smooth, nullptr, true) == Picture(d, v, threads, smooth, nullptr, false))
              << "seed " << seed << ", zoom " << c.zoom << (smooth ? " smooth" : " plain") << ", " << threads
              << " threads";
    }
  }
}

// Both buttons go down at the n-th look.
struct Probe final : InputProbe {
  explicit Probe(int n) : n(n) {}
  int n;
  mutable int asked = 0;
  bool Down(InputKey k) const override {
    if (k == InputKey::LButton) ++asked;
    return asked >= n && (k == InputKey::LButton || k == InputKey::RButton);
  }
};

// Both buttons go down at the n-th look: the shared pass stops where the one-thread pass stops
// and leaves its picture, whether that is in the first run (the dense sheet, whose dashed lines
// look too) or in a later one (solid lines and points only, which look only between elements).
TEST(SharedElementPass, StopLeavesTheOnePassPicture) {
  Drawing solid;
  FillDense(solid, 3000, true);
  Drawing dense;
  FillDense(dense, 3000);
  struct Case {
    const Drawing* d;
    int n;  // the look at which the buttons are down
  };
  // 1800 entries of the solid sheet in 4 runs of 450: the 30th look falls before entry 1160, in run 2.
  const Case cases[] = {{&dense, 3}, {&solid, 30}};
  const ViewTransform v = ViewAt(0.4, 0, 0);
  for (const Case& c : cases) {
    Probe a(c.n), b(c.n);
    const QImage one = Picture(*c.d, v, 1, false, &a);
    const QImage shared = Picture(*c.d, v, 4, false, &b);
    EXPECT_EQ(a.asked, b.asked) << c.n;
    EXPECT_TRUE(shared == one) << c.n;
    EXPECT_FALSE(Picture(*c.d, v, 1, false) == one) << "the stop left elements out";
  }
}

// The antialiased pass in bands gives the picture of the one-thread pass, pixel for pixel: seeded
// random drawings (lines of every type, circles, arcs, tilted ellipses, points, texts of every
// direction, some so large that their glyphs are filled as outlines) at several views, figures
// crossing the bands' edges and the image's, also under a clip, in 2, 3 and 8 bands.
TEST(BandedElementPass, SamePictureAsOnePass) {
  struct Case {
    double zoom, left, bottom;
    QRect clip;
  };
  const Case cases[] = {{0.3, -20, -10, QRect()},
                        {1, 60, 40, QRect()},
                        {1, 60, 40, QRect(37, 21, 300, 251)},
                        {4, 150, 100, QRect()},
                        {25, 200, 150, QRect()},
                        {25, 200, 150, QRect(0, 133, 640, 2)}};
  for (const uint32_t seed : {11u, 12u}) {
    Drawing d;
    FillRandom(d, 2500, seed);
    for (const Case& c : cases) {
      const ViewTransform v = ViewAt(c.zoom, c.left, c.bottom);
      const QImage one = Picture(d, v, 1, true, nullptr, true, c.clip);
      for (const int threads : {2, 3, 8})
        EXPECT_TRUE(Picture(d, v, threads, true, nullptr, true, c.clip) == one)
            << "seed " << seed << ", zoom " << c.zoom << ", " << threads << " bands";
    }
  }
}

// Figures whose reach ends on the rows around the edges between bands: level lines on the rows
// beside each edge, lines, circles and points that end or touch there, and texts whose cells
// cross the edges, for 2, 3, 5 and 8 bands of a 400-row image (edges at odd rows among them).
// Each band keeps only its rows and leaves out what cannot reach them; the picture stays that of
// the one-thread pass, pixel for pixel.
TEST(BandedElementPass, FiguresOnTheEdgesBetweenBandsKeepTheOnePassPicture) {
  const ViewTransform v = ViewAt(1, 0, 0);
  const double k = v.mm * v.Fbairitu;
  // The world height of device row r.
  auto worldY = [&](double r) { return (double(v.height) - r) / k; };
  Drawing d;
  FillDense(d, 0);
  for (const int bands : {2, 3, 5, 8})
    for (int b = 1; b < bands; ++b) {
      const int edge = v.height * b / bands;
      for (int off = -5; off <= 5; ++off) {
        const double y = worldY(edge + off + (off % 2 ? 0.5 : 0));
        const double x = 8 + 6 * (off + 5) + 70 * (b % 3);
        Rdata e;
        e.col = uint8_t(1 + (b + off + 9) % 9);
        e.ztyp = DrSen;
        e.typ = uint8_t(1 + (off + 5) % 9);
        e.x1 = x, e.y1 = y, e.x2 = x + 25, e.y2 = y;
        d.store.Fdata.push_back(e);
        e.typ = 1;
        e.x1 = x + 3, e.y1 = worldY(edge - 30), e.x2 = x + 4, e.y2 = y;
        d.store.Fdata.push_back(e);
        e.ztyp = Dren;
        e.typ = uint8_t(1 + (off + 5) % 3);
        e.ex1 = x + 40, e.r = 3 + (off + 5) % 4, e.ey1 = y - e.r;
        e.henpei = 1, e.kaisikaku = 0, e.syurokaku = 0, e.katamuki = 0;
        d.store.Fdata.push_back(e);
        e.ztyp = DrTen;
        e.tx1 = x + 55, e.ty1 = y;
        d.store.Fdata.push_back(e);
        e.ztyp = DrMozi;
        e.mx1 = x + 60, e.my1 = y, e.mx2 = x + 60 + 4 * (off + 6), e.my2 = y;
        e.kakudo = off % 3 == 0 ? 90 : 0;
        e.y_t = off % 4 == 0 ? 32 : 0;
        e.s = (off + 5) % 4;
        d.store.Fdata.push_back(e);
      }
    }
  const QImage one = Picture(d, v, 1, true);
  for (const int bands : {2, 3, 5, 8}) EXPECT_TRUE(Picture(d, v, bands, true) == one) << bands << " bands";
}

// Both buttons go down at the n-th look (every 1000th element on the antialiased context, counted
// afresh where a display set of more than 6001 entries begins its second half): the bands stop
// where the one-thread pass stops, in either half, and leave its picture.
TEST(BandedElementPass, StopLeavesTheOnePassPicture) {
  struct Case {
    int elements, n;
  };
  for (const Case& c : {Case{4000, 2}, Case{9000, 2}, Case{9000, 5}}) {
    Drawing d;
    FillRandom(d, c.elements, 5);
    const ViewTransform v = ViewAt(0.3, -20, -10);
    Probe a(c.n), b(c.n);
    const QImage one = Picture(d, v, 1, true, &a);
    const QImage banded = Picture(d, v, 4, true, &b);
    EXPECT_EQ(a.asked, b.asked) << c.elements << " elements, look " << c.n;
    EXPECT_TRUE(banded == one) << c.elements << " elements, look " << c.n;
    EXPECT_FALSE(Picture(d, v, 1, true) == one) << "the stop left elements out";
  }
}

// Lets the held threads go at the second look for the buttons (which are never down).
struct ReleaseProbe final : InputProbe {
  explicit ReleaseProbe(HeldThreads& held) : held(held) {}
  HeldThreads& held;
  mutable int asked = 0;
  bool Down(InputKey k) const override {
    if (k == InputKey::LButton && ++asked == 2) held.Release();
    return false;
  }
};

// Every thread of the helpers' pool is held until the caller's band has drawn two thousand
// entries: the caller makes the masks of its entries itself meanwhile, the other bands and the
// helper that makes masks ahead start late, and the picture is the one-thread picture.
TEST(BandedElementPass, HelpersThatStartLateLeaveTheOnePassPicture) {
  Drawing d;
  FillRandom(d, 9000, 7);
  const ViewTransform v = ViewAt(0.3, -20, -10);
  const QImage one = Picture(d, v, 1, true);
  QThreadPool& pool = SharedPassPool();
  HeldThreads held(pool, pool.maxThreadCount());
  ReleaseProbe probe(held);
  EXPECT_TRUE(Picture(d, v, 4, true, &probe) == one);
  EXPECT_GE(probe.asked, 2);
}

// A measure that throws part-way: the pass throws it, and no band is left waiting for the masks
// the throwing thread was making.
TEST(BandedPass, AMeasureThatThrowsEndsThePass) {
  QImage img(64, 90, QImage::Format_RGB32);
  img.fill(0xFF000000);
  DeviceContext dc(&img);
  SetSharedPassThreads(-3);
  BandedPass pass;
  pass.count = 6000;
  pass.bands = 3;
  pass.poll = [](size_t) { return true; };
  pass.rows = [](int, size_t i) -> RowSpan {
    if (i == 2500) throw std::runtime_error("measure");
    return {double(i % 90), double(i % 90)};
  };
  pass.draw = [](DeviceContext& own, int, size_t i) { own.SetPixel(int(i % 64), int(i % 90), 0x00FFFFFFu); };
  EXPECT_THROW(RunBandedPass(dc, pass), std::runtime_error);
  SetSharedPassThreads(0);
}

// The caller draws run 0 on its own context while the helpers start, and a text sets a transform
// of its own there for a moment: helpers held back until then still draw with the transform and
// clip the pass started with.
TEST(SharedPass, HelpersTakeTheContextAsItWasWhenThePassStarted) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(0xFF000000);
  DeviceContext dc(&img);
  const QRect clip(2, 3, 40, 30);
  dc.SetClipRect(clip);
  // Every thread of the helpers' pool held, so that the helper waits in its queue until run 0 has
  // begun.
  QThreadPool& pool = SharedPassPool();
  HeldThreads held(pool, pool.maxThreadCount());
  std::atomic<int> runs{0};
  std::atomic<bool> asStarted{true};
  SharedPass pass;
  pass.count = 4, pass.threads = 2;
  pass.poll = [](size_t) { return true; };
  pass.draw = [&](size_t i) {
    if (i != 0) return;
    dc.SetTransform(QTransform().rotate(30).translate(5, 5));
    held.Release();
    runs.wait(0);  // until the helper has drawn its run
    dc.ResetTransform();
  };
  pass.drawRun = [&](DeviceContext& own, int, size_t, size_t, const std::function<bool()>&) {
    if (!own.Transform().isIdentity() || !own.HasClip() || own.ClipRect() != clip) asStarted = false;
    ++runs;
    runs.notify_all();
  };
  EXPECT_EQ(RunSharedPass(dc, pass), 4u);
  EXPECT_EQ(runs.load(), 1);
  EXPECT_TRUE(asStarted.load());
}

// The helpers draw with the caller's switches: a helper that painted every text afresh (the
// remembered glyphs off) gave the same pixels at several times the cost.
TEST(SharedPass, HelpersDrawWithTheCallersSwitches) {
  for (const bool on : {true, false}) {
    QImage img(64, 48, QImage::Format_RGB32);
    DeviceContext dc(&img);
    dc.cacheGlyphs = on;
    dc.cacheFigures = !on;
    dc.holdLines = on;
    std::atomic<int> runs{0}, differing{0};
    SharedPass pass;
    pass.count = 8, pass.threads = 4;
    pass.poll = [](size_t) { return true; };
    pass.draw = [](size_t) {};
    pass.drawRun = [&](DeviceContext& own, int, size_t, size_t, const std::function<bool()>&) {
      if (own.cacheGlyphs != on || own.cacheFigures != !on || own.holdLines != on) ++differing;
      ++runs;
    };
    EXPECT_EQ(RunSharedPass(dc, pass), 8u);
    EXPECT_EQ(runs.load(), 3) << on;
    EXPECT_EQ(differing.load(), 0) << on;
  }
}

// A pass started by a task of the shared pool while every other thread of that pool is held by
// a long task: its helpers do not queue behind them (the pass would never end), and the picture
// is the one-thread picture.
TEST(SharedElementPass, StartedFromTheSharedPoolWhileItIsFull) {
  Drawing d;
  FillDense(d, 3000);
  const ViewTransform v = ViewAt(1, 50, 40);
  const QImage one = Picture(d, v, 1, false);
  QThreadPool& pool = *QThreadPool::globalInstance();
  HeldThreads held(pool, pool.maxThreadCount() - 1);
  // Owned by the task too: the pool lets go of it after the result is already there.
  auto shared = std::make_shared<std::packaged_task<QImage()>>([&] { return Picture(d, v, 3, false); });
  std::future<QImage> picture = shared->get_future();
  pool.start([shared] { (*shared)(); });
  EXPECT_TRUE(picture.get() == one);
}

// The default threads for the cores the process may use: two from two cores on (two runs on two
// cores took half the time of one), half the cores from six on, never more than four.
TEST(SharedPassThreads, DefaultFollowsTheUsableCores) {
  const struct {
    unsigned cores;
    int threads;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {16, 4}, {256, 4}};
  for (const auto& c : cases) EXPECT_EQ(DefaultSharedPassThreads(c.cores), c.threads) << c.cores << " cores";
}

// A process held to some cores (taskset, a cpuset) counts those, not the machine's. The mask is
// set on a thread of the test's own, so that the test's other threads keep theirs.
TEST(UsableCores, CountsTheCoresOfTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  std::vector<int> allowed;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) allowed.push_back(c);
  ASSERT_FALSE(allowed.empty());
  EXPECT_EQ(UsableCores(), unsigned(allowed.size()));
  for (size_t keep : {size_t(1), size_t(2)}) {
    if (keep > allowed.size()) continue;
    unsigned seen = 0;
    std::thread([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (size_t k = 0; k < keep; ++k) CPU_SET(allowed[k], &some);
      if (sched_setaffinity(0, sizeof(some), &some) == 0) seen = UsableCores();
    }).join();
    EXPECT_EQ(seen, unsigned(keep));
  }
}

}  // namespace
}  // namespace kelvo
