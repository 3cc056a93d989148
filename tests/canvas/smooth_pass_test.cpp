// The antialiased picture of a key or wheel step drawn on a thread of its own: the step shows the
// plain picture of its view at once, and the picture swapped in is the one the step drew before
// on the canvas's own thread; a further step cancels the pass in flight, and a drawing changed
// (its memory given back) while the pass draws ends in the changed drawing's picture.
#include "canvas/canvas_widget.h"
#include "canvas_fixture.h"
#include "mixed_view.h"
#include "render/shared_pass.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::CanvasFixture;
using test::Differ;
using test::FillMixed;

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
    FillMixed(box, 41, 700);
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
  FillMixed(box, 97, 300);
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
  FillMixed(box, 5, 400);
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
