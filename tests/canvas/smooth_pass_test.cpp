// The antialiased picture of a key or wheel step drawn on a thread of its own: the step shows the
// plain picture of its view at once, and the picture swapped in is the one the step drew before
// on the canvas's own thread; a further step cancels the pass in flight, and a drawing changed
// (its memory given back) while the pass draws ends in the changed drawing's picture.
#include "canvas/canvas_widget.h"
#include "canvas_fixture.h"
#include "render/shared_pass.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::CanvasFixture;

// Lines of every type, arcs, points and texts in and around a view of 250 x 190 world millimetres.
void FillView(TcadBox& box, uint32_t seed, int count) {
  Tdrawinp& store = box.MyDraw1();
  box.FMyMoziRetu()[1].takasa = 40, box.FMyMoziRetu()[1].Haba = 40;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(-60, 310), len(-50, 50), unit(0, 1);
  for (int i = 0; i < count; ++i) {
    Rdata d;
    d.glp = 0, d.lay = 0;
    d.col = static_cast<uint8_t>(1 + rng() % 9), d.typ = static_cast<uint8_t>(1 + rng() % 9);
    d.flg = rng() % 11 == 0 ? 1 : 0;
    const double x = pos(rng), y = pos(rng);
    switch (rng() % 10) {
      case 0: case 1: case 2: case 3: case 4:
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + len(rng), d.y2 = y + len(rng);
        break;
      case 5: case 6:
        d.ztyp = Dren;
        d.ex1 = x, d.ey1 = y, d.r = 1 + 25 * unit(rng), d.henpei = rng() % 3 == 0 ? 0.4 : 1;
        d.katamuki = 360 * unit(rng), d.kaisikaku = 360 * unit(rng), d.syurokaku = 360 * unit(rng);
        break;
      case 7:
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
        break;
      default:
        d.ztyp = DrMozi;
        d.no = 1;
        d.mx1 = x, d.my1 = y, d.mx2 = x + 30, d.my2 = y;
        d.kakudo = rng() % 3 == 0 ? 360 * unit(rng) : 0;
        store.FStrList.append(rng() % 2 ? QStringLiteral("壁ABC") : QStringLiteral("Ab12 長い"));
        d.s = static_cast<int32_t>(store.FStrList.size() - 1);
        break;
    }
    store.cdata_add(d);
  }
  store.Dcls();
}

// Where two pictures of one size differ.
std::string Differ(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int n = 0;
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n, box |= QRect(x, y, 1, 1);
  return std::to_string(n) + " pixels in " + std::to_string(box.x()) + "," + std::to_string(box.y()) + " " +
         std::to_string(box.width()) + "x" + std::to_string(box.height());
}

// The antialiased pass shared among two bands, on the pass's own thread as on the canvas's.
struct TwoBands {
  TwoBands() { SetSharedPassThreads(-2); }
  ~TwoBands() { SetSharedPassThreads(0); }
};

// A canvas of the filled view with smoothing as asked, whose passes go to a thread of their own
// when `worker` is set, and with a running command's XOR line that every whole pass puts back.
struct SmoothCanvas {
  CanvasFixture f;
  TcadBox& box = *f.box;
  SmoothCanvas(bool smooth, bool worker) {
    f.ports.workerPosts = worker;
    box.drawSettings.FDi2D_han = true;
    box.drawSettings.FDi2Dsai_han = smooth;
    FillView(box, 41, 700);
    box.handlers().RegisterLastingRedraw({nullptr, test::XorLinePreview(20, 30, 600, 400)});
    box.ZoomToBox(0, 190, 250, 0);
    box.Paint_original(true);
  }
};

// A key (33..40) or a wheel turn in one of the wheel's modes.
struct Step {
  const char* name;
  int key;
  uint8_t wheelMode;
  int32_t delta;
};

void Take(TcadBox& box, const Step& s) {
  if (s.key) {
    ASSERT_TRUE(box.NavigateByKey(s.key));
    return;
  }
  box.Wheel_UD_LR = s.wheelMode;
  box.Mouseichi_x = 140, box.Mouseichi_y = 80;
  ASSERT_TRUE(box.DoMouseWheel(0, s.delta));
}

const Step kSteps[] = {{"arrow right", 39, 0, 0}, {"arrow down", 40, 0, 0}, {"page up", 33, 0, 0},
                       {"page down", 34, 0, 0},   {"home", 36, 0, 0},       {"wheel zoom in", 0, 0, 120},
                       {"wheel pan", 0, 2, -120}};

TEST(SmoothPass, AStepShowsThePlainPictureAtOnceAndSwapsInTheSmoothOne) {
  const TwoBands bands;
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    SmoothCanvas deferred(true, true), plain(false, false), smooth(true, false);
    Take(deferred.box, s);
    Take(plain.box, s);
    Take(smooth.box, s);
    ASSERT_FALSE(smooth.box.SmoothPassPending());
    ASSERT_TRUE(deferred.box.SmoothPassPending());
    ASSERT_NE(plain.box.image(), smooth.box.image()) << "the smoothing shows";
    EXPECT_EQ(plain.box.image(), deferred.box.image()) << Differ(plain.box.image(), deferred.box.image());
    deferred.box.FinishSmoothPass();
    EXPECT_FALSE(deferred.box.SmoothPassPending());
    EXPECT_EQ(smooth.box.image(), deferred.box.image()) << Differ(smooth.box.image(), deferred.box.image());
    // The pass's own word of its end finds it taken already.
    deferred.f.ports.RunWorkerPosts();
    EXPECT_EQ(smooth.box.image(), deferred.box.image());
  }
}

TEST(SmoothPass, AFurtherStepCancelsThePassInFlight) {
  const TwoBands bands;
  SmoothCanvas deferred(true, true), smooth(true, false);
  for (TcadBox* box : {&deferred.box, &smooth.box}) {
    Take(*box, kSteps[5]);
    Take(*box, kSteps[0]);
    Take(*box, kSteps[2]);
  }
  ASSERT_TRUE(deferred.box.SmoothPassPending());
  // The ends of the passes cancelled before (when they got so far) change nothing.
  deferred.f.ports.RunWorkerPosts();
  deferred.box.FinishSmoothPass();
  EXPECT_EQ(smooth.box.image(), deferred.box.image()) << Differ(smooth.box.image(), deferred.box.image());
  deferred.f.ports.RunWorkerPosts();
  EXPECT_EQ(smooth.box.image(), deferred.box.image());
}

// Every element and string replaced, in memory of their own, and the area drawn again in place.
void ReplaceDrawing(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  std::vector<Rdata>().swap(store.Fdata.Mutable());
  store.FStrList = QStringList();
  FillView(box, 97, 300);
  box.RebuildDisplaySet();
  box.RedrawRect(box.image().rect());
}

TEST(SmoothPass, ADrawingChangedDuringThePassEndsInItsOwnPicture) {
  const TwoBands bands;
  SmoothCanvas deferred(true, true), smooth(true, false);
  for (TcadBox* box : {&deferred.box, &smooth.box}) Take(*box, kSteps[1]);
  ASSERT_TRUE(deferred.box.SmoothPassPending());
  ReplaceDrawing(deferred.box);
  ReplaceDrawing(smooth.box);
  smooth.box.Paint_original(true);
  // The picture of the drawing as it was is not swapped in: the pass starts again.
  deferred.box.FinishSmoothPass();
  ASSERT_TRUE(deferred.box.SmoothPassPending());
  deferred.box.FinishSmoothPass();
  EXPECT_EQ(smooth.box.image(), deferred.box.image()) << Differ(smooth.box.image(), deferred.box.image());
}

// Fills draw through the canvas's own caches: with them shown the step keeps to the canvas's thread.
TEST(SmoothPass, FillsKeepTheStepOnTheCanvasThread) {
  SmoothCanvas deferred(true, true), smooth(true, false);
  for (TcadBox* box : {&deferred.box, &smooth.box}) {
    box->drawSettings.FGra_on = true;
    Take(*box, kSteps[0]);
  }
  EXPECT_FALSE(deferred.box.SmoothPassPending());
  EXPECT_EQ(smooth.box.image(), deferred.box.image()) << Differ(smooth.box.image(), deferred.box.image());
}

// In the widget the pass's end comes through the event loop.
TEST(SmoothPass, TheWidgetSwapsThePictureInFromTheEventLoop) {
  CanvasWidget w;
  w.resize(640, 480);
  w.show();
  TcadBox& box = w.core();
  box.drawSettings.FDi2D_han = box.drawSettings.FDi2Dsai_han = true;
  FillView(box, 5, 400);
  box.ZoomToBox(0, 190, 250, 0);
  box.Paint_original(true);
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &right);
  ASSERT_TRUE(box.SmoothPassPending());
  // Only the pass's end is waited for: the bound is there so that a lost end fails the test.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (box.SmoothPassPending() && std::chrono::steady_clock::now() < giveUp)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ASSERT_FALSE(box.SmoothPassPending());
  const QImage swapped = box.image().copy();
  box.Paint_original(true);
  EXPECT_EQ(box.image(), swapped) << Differ(box.image(), swapped);
}

}  // namespace
}  // namespace kelvo
