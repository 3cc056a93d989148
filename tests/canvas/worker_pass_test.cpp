// Whole passes drawn on a thread of their own: the antialiased picture of a key or wheel step (the
// step shows the plain picture of its view first), and every whole pass of many elements. The
// picture swapped in is the one the canvas draws on its own thread; a further step cancels the
// pass in flight, Esc stops it, the canvas answers its input while it draws, and a drawing changed
// (its memory given back) while the pass draws ends in the changed drawing's picture. Fills and
// pictures are drawn on the pass's thread as well, and the fills' message comes with its picture.
#include "canvas/canvas_widget.h"
#include "canvas/preview_layer.h"
#include "canvas/worker_pass.h"
#include "canvas_fixture.h"
#include "mixed_view.h"
#include "platform/gui/images.h"
#include "render/shared_pass.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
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
// when `worker` is set (every whole pass, whatever its count, with `whole`), and with a running
// command's XOR line that every whole pass puts back.
struct SmoothCanvas {
  CanvasFixture f;
  TcadBox& box = *f.box;
  // `context`: the antialiased context on, as the program starts; off, as a step's first picture
  // with smoothing on is drawn (the plain way, quick as a step without smoothing).
  SmoothCanvas(bool smooth, bool worker, bool whole = false, bool context = true) {
    f.ports.workerPosts = worker;
    box.drawSettings.FDi2D_han = context;
    box.drawSettings.FDi2Dsai_han = smooth;
    FillMixed(box, 41, 700);
    box.handlers().RegisterLastingRedraw({nullptr, test::XorLinePreview(20, 30, 600, 400)});
    box.ZoomToBox(0, 190, 250, 0);
    box.Paint_original(true);
    box.FinishWorkerPass();
    if (whole) box.workerPassFrom = 0;
  }
};

// Holds every pass at its start until the test lets it go or the pass is cancelled. A pass that
// would start on the test's own thread is not held (it would never be let go) but noted.
class Latch {
 public:
  Latch() {
    // The pass's thread holds the state it waits on, so that it outlives this latch if the thread
    // is still leaving the wait when the test ends.
    WorkerPassStart() = [state = state_](const std::atomic<bool>& cancel) {
      std::unique_lock lock(state->m);
      if (std::this_thread::get_id() == state->testThread) {
        state->onTestThread = true;
        return;
      }
      // The canvas sets the flag without a word to this latch: it is looked at now and then.
      while (!state->cv.wait_for(lock, std::chrono::milliseconds(1),
                                 [&] { return state->open || cancel.load(); })) {
      }
    };
  }
  ~Latch() {
    Open();
    WorkerPassStart() = nullptr;
  }
  void Open() {
    {
      std::lock_guard lock(state_->m);
      state_->open = true;
    }
    state_->cv.notify_all();
  }
  bool OnTestThread() {
    std::lock_guard lock(state_->m);
    return state_->onTestThread;
  }

 private:
  struct State {
    std::mutex m;
    std::condition_variable cv;
    bool open = false, onTestThread = false;
    const std::thread::id testThread = std::this_thread::get_id();
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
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
    SmoothCanvas deferred(true, true), plain(false, false, false, false), smooth(true, false);
    Take(deferred.box, s);
    Take(plain.box, s);
    Take(smooth.box, s);
    ASSERT_FALSE(smooth.box.WorkerPassPending());
    ASSERT_TRUE(deferred.box.WorkerPassPending());
    ASSERT_NE(ShownImage(plain.box), ShownImage(smooth.box)) << "the smoothing shows";
    EXPECT_EQ(ShownImage(plain.box), ShownImage(deferred.box)) << Differ(ShownImage(plain.box), ShownImage(deferred.box));
    deferred.box.FinishWorkerPass();
    EXPECT_FALSE(deferred.box.WorkerPassPending());
    EXPECT_EQ(ShownImage(smooth.box), ShownImage(deferred.box)) << Differ(ShownImage(smooth.box), ShownImage(deferred.box));
    // The pass's own word of its end finds it taken already.
    deferred.f.ports.RunWorkerPosts();
    EXPECT_EQ(ShownImage(smooth.box), ShownImage(deferred.box));
  }
}

// A pass that throws on its thread leaves the view to the canvas's thread, which draws what the
// pass would have drawn, and says the fault on stderr once, however often it repeats.
TEST(SmoothPass, AFailedPassIsSaidOnceAndItsViewDrawnOnTheCanvasThread) {
  const TwoBands bands;
  struct Throwing {
    Throwing() { WorkerPassStart() = [](const std::atomic<bool>&) { throw std::runtime_error("pass fault 47"); }; }
    ~Throwing() { WorkerPassStart() = nullptr; }
  };
  SmoothCanvas smooth(true, false);
  testing::internal::CaptureStderr();
  std::string said;
  {
    const Throwing throwing;
    SmoothCanvas deferred(true, true);
    for (const Step& s : {kSteps[0], kSteps[5]}) {
      SCOPED_TRACE(s.name);
      Take(deferred.box, s);
      Take(smooth.box, s);
      ASSERT_TRUE(deferred.box.WorkerPassPending());
      deferred.box.FinishWorkerPass();
      EXPECT_EQ(smooth.box.image(), deferred.box.image()) << Differ(smooth.box.image(), deferred.box.image());
    }
    said = testing::internal::GetCapturedStderr();
  }
  size_t times = 0;
  for (size_t at = said.find("pass fault 47"); at != std::string::npos; at = said.find("pass fault 47", at + 1)) ++times;
  EXPECT_EQ(times, 1u) << said;
}

TEST(SmoothPass, AFurtherStepCancelsThePassInFlight) {
  const TwoBands bands;
  SmoothCanvas deferred(true, true), smooth(true, false);
  for (TcadBox* box : {&deferred.box, &smooth.box}) {
    Take(*box, kSteps[5]);
    Take(*box, kSteps[0]);
    Take(*box, kSteps[2]);
  }
  ASSERT_TRUE(deferred.box.WorkerPassPending());
  // The ends of the passes cancelled before (when they got so far) change nothing.
  deferred.f.ports.RunWorkerPosts();
  deferred.box.FinishWorkerPass();
  EXPECT_EQ(ShownImage(smooth.box), ShownImage(deferred.box)) << Differ(ShownImage(smooth.box), ShownImage(deferred.box));
  deferred.f.ports.RunWorkerPosts();
  EXPECT_EQ(ShownImage(smooth.box), ShownImage(deferred.box));
}

// Every element and string replaced, in memory of their own, and the area drawn again in place.
void ReplaceDrawing(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  std::vector<Rdata>().swap(store.Fdata.Mutable());
  store.FStrList = QStringList();
  FillMixed(box, 97, 300);
  box.RebuildDisplaySet();
  box.RedrawRect(ShownImage(box).rect());
}

TEST(SmoothPass, ADrawingChangedDuringThePassEndsInItsOwnPicture) {
  const TwoBands bands;
  // The smoothed picture of a step, and a whole plain pass, each on a thread of its own.
  for (const bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smoothed step" : "whole plain pass");
    SmoothCanvas deferred(smooth, true, !smooth), drawn(smooth, false);
    for (TcadBox* box : {&deferred.box, &drawn.box}) Take(*box, kSteps[1]);
    ASSERT_TRUE(deferred.box.WorkerPassPending());
    ReplaceDrawing(deferred.box);
    ReplaceDrawing(drawn.box);
    drawn.box.Paint_original(true);
    // The picture of the drawing as it was is not swapped in: the pass starts again.
    deferred.box.FinishWorkerPass();
    ASSERT_TRUE(deferred.box.WorkerPassPending());
    deferred.box.FinishWorkerPass();
    EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
    deferred.f.ports.RunWorkerPosts();
    EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box));
  }
}

// Every whole pass of many elements on a thread of its own: the picture shown, previews and all,
// stays until the pass's picture is swapped in, with the previews put back once; with smoothing on,
// the plain picture comes first and the smoothed one after it.
TEST(WorkerPass, AWholePassIsSwappedInWithThePreviewsPutBackOnce) {
  const TwoBands bands;
  for (const bool smooth : {false, true}) {
    for (const Step& s : kSteps) {
      SCOPED_TRACE(std::string(s.name) + (smooth ? " smoothed" : " plain"));
      SmoothCanvas deferred(smooth, true, true), drawn(smooth, false), plain(false, false, false, !smooth);
      const QImage before = ShownImage(deferred.box).copy();
      Take(deferred.box, s);
      Take(drawn.box, s);
      Take(plain.box, s);
      ASSERT_TRUE(deferred.box.WorkerPassPending() || (!smooth && deferred.box.PanReusedPicture()));
      if (!deferred.box.PanReusedPicture()) {
        EXPECT_EQ(before, ShownImage(deferred.box)) << "the picture shown stays until the swap";
        deferred.box.FinishWorkerPass();
        EXPECT_EQ(ShownImage(plain.box), ShownImage(deferred.box)) << Differ(ShownImage(plain.box), ShownImage(deferred.box));
      }
      if (smooth) {
        ASSERT_TRUE(deferred.box.WorkerPassPending()) << "the smoothed picture follows";
        deferred.box.FinishWorkerPass();
      }
      EXPECT_FALSE(deferred.box.WorkerPassPending());
      EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
      deferred.f.ports.RunWorkerPosts();
      EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box));
      // A redraw of the same view after a change, as a command's commit asks for it.
      deferred.box.Paint_original(true);
      drawn.box.Paint_original(true);
      deferred.box.FinishWorkerPass();
      deferred.box.FinishWorkerPass();
      EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
    }
  }
}

// The pass is held at its start: the step is answered (its view taken, its own pass begun) while
// the pass before it is in flight, and that one is cancelled.
TEST(WorkerPass, TheCanvasAnswersAKeyWhileAPassIsInFlight) {
  SmoothCanvas deferred(false, true, true), drawn(false, false);
  Latch latch;
  deferred.box.Paint_original(true);
  ASSERT_FALSE(latch.OnTestThread()) << "the pass ran on the canvas's thread";
  ASSERT_TRUE(deferred.box.WorkerPassPending());
  const double left = deferred.box.left_x;
  // Page Up: a zoom, which no kept picture can give.
  ASSERT_TRUE(deferred.box.NavigateByKey(33));
  EXPECT_NE(left, deferred.box.left_x) << "the key took its view";
  ASSERT_TRUE(deferred.box.WorkerPassPending());
  latch.Open();
  deferred.box.FinishWorkerPass();
  ASSERT_TRUE(drawn.box.NavigateByKey(33));
  EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
}

// Esc stops the pass in flight: the picture shown stays, and the pass's end changes nothing.
TEST(WorkerPass, StoppedThePictureShownStays) {
  SmoothCanvas deferred(false, true, true), drawn(false, false);
  Latch latch;
  const QImage before = ShownImage(deferred.box).copy();
  ASSERT_TRUE(deferred.box.NavigateByKey(33));
  ASSERT_TRUE(deferred.box.WorkerPassPending());
  deferred.box.StopWorkerPass();
  EXPECT_FALSE(deferred.box.WorkerPassPending());
  latch.Open();
  deferred.f.ports.RunWorkerPosts();
  deferred.box.FinishWorkerPass();
  EXPECT_EQ(before, ShownImage(deferred.box));
  // The next pass draws the view whole (the picture shown is not one to shift).
  ASSERT_TRUE(deferred.box.NavigateByKey(39));
  deferred.box.FinishWorkerPass();
  ASSERT_TRUE(drawn.box.NavigateByKey(33));
  ASSERT_TRUE(drawn.box.NavigateByKey(39));
  EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
}

// Fills shown over the view: solid, gradient, hatched and textured areas in four groups, one
// hollow group, and (when `tooFar`) an area reaching too far out for the screen's painter.
void AddFills(TcadBox& box, const QString& texture, bool tooFar = false) {
  Tdrawinp& store = box.MyDraw1();
  const auto add = [&](double x1, double y1, double x2, double y2, uint8_t glp) {
    const double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) store.Fironuri.push_back({xs[i], ys[i], 0, glp, 13});
    store.Fironuri.push_back({x1, y1, 1, glp, 13});
  };
  const uint8_t kinds[5] = {0, 1, 12, 3, 0};
  for (uint8_t g = 0; g < 5; ++g) {
    Rbetanuri& b = box.drawing().Betanuri[g];
    b.beta_gura_d = kinds[g];
    b.ironuriTyp = g == 4 ? 0 : 1;
    b.leiya_d = 0x2060C0u + 0x301000u * g, b.leiya_d2 = 0xC06020u;
    b.Filepath_d = texture;
    store.FRead_Check[LayerIndex(g, 13)] = 2;
    for (int k = 0; k < 6; ++k) add(10 + 40 * k + 3 * g, 15 + 30 * g, 50 + 40 * k, 60 + 30 * g, g);
  }
  if (tooFar) add(-20000, 50, 100, 120, 0);
}

// A bitmap in view, its white transparent, in slot `slot`.
void AddPicture(TcadBox& box, int slot, double x1, double y1, double x2, double y2) {
  QImage image(160, 120, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, (x / 16 + y / 16) % 3 == 0 ? 0xFFFFFFFFu : qRgb(x, y, 255 - x));
  auto picture = std::make_shared<Picture>();
  picture->width = image.width(), picture->height = image.height();
  picture->transparentWhite = true;
  picture->bitsPerPixel = 32;
  picture->image = std::make_shared<const QImage>(std::move(image));
  Tdrawinp& store = box.MyDraw1();
  RBitMapData& s = store.MyBitMapData[size_t(slot)];
  s = RBitMapData{};
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  s.FileName = QStringLiteral("p.bmp");
  s.imageNo = 1;
  s.MyBitMap = std::move(picture);
  store.FRead_Check[LayerIndex(0, 0)] = 2;
  store.BitMap_Ban = std::max(store.BitMap_Ban, slot + 1);
}

// What a row of the fills-and-pictures tests shows beside the mixed drawing.
struct Extras {
  const char* name;
  bool fills, outlines, picture, smooth;
};
const Extras kExtras[] = {{"fills", true, false, false, false},         {"fills smoothed", true, false, false, true},
                          {"fill outlines", false, true, false, false}, {"picture", false, false, true, false},
                          {"picture smoothed", false, false, true, true}, {"fills and picture", true, false, true, true}};

// A texture picture for the textured fills, in a folder of the test's own.
struct TextureFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("t.png"));
  TextureFile() {
    QImage t(12, 8, QImage::Format_RGB32);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, qRgb(20 * x, 30 * y, 128));
    EXPECT_TRUE(t.save(path));
  }
};

void Show(TcadBox& box, const Extras& e, const QString& texture) {
  if (e.fills || e.outlines) AddFills(box, texture);
  box.drawSettings.FGra_on = e.fills;
  box.drawSettings.Firo_Check = e.outlines;
  if (e.picture) {
    box.drawSettings.FBittukatyp = 1;
    AddPicture(box, 0, 30, 20, 200, 150);
    AddPicture(box, 3, 150, 100, 260, 200);
  }
}

// Fills and pictures are drawn on the pass's thread from its copies, through its own caches, and
// the picture swapped in is the one the canvas draws on its own thread.
TEST(WorkerPass, FillsAndPicturesDrawOnThePassThread) {
  const TwoBands bands;
  const TextureFile texture;
  for (const Extras& e : kExtras) {
    SCOPED_TRACE(e.name);
    SmoothCanvas deferred(e.smooth, true, true), drawn(e.smooth, false);
    for (TcadBox* box : {&deferred.box, &drawn.box}) Show(*box, e, texture.path);
    Latch latch;
    Take(deferred.box, kSteps[3]);
    ASSERT_TRUE(deferred.box.WorkerPassPending()) << "the pass went to a thread of its own";
    EXPECT_FALSE(latch.OnTestThread());
    latch.Open();
    deferred.box.FinishWorkerPass();
    if (e.smooth) {
      ASSERT_TRUE(deferred.box.WorkerPassPending()) << "the smoothed picture follows";
      deferred.box.FinishWorkerPass();
    }
    EXPECT_FALSE(deferred.box.WorkerPassPending());
    Take(drawn.box, kSteps[3]);
    EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
    // The same again from the pass's kept caches.
    Take(deferred.box, kSteps[2]);
    Take(drawn.box, kSteps[2]);
    deferred.box.FinishWorkerPass();
    deferred.box.FinishWorkerPass();
    EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
  }
}

// Fills or pictures changed while the pass draws: its picture is not swapped in, and the pass
// starts again from the drawing as it is.
TEST(WorkerPass, FillsOrPicturesChangedDuringThePassDrawAgain) {
  const TextureFile texture;
  struct Change {
    const char* name;
    Extras shown;
    std::function<void(TcadBox&)> change;
  };
  const Change changes[] = {
      {"an area added", kExtras[0], [](TcadBox& b) { b.MyDraw1().Fironuri.push_back({60, 60, 0, 0, 13});
                                                     b.MyDraw1().Fironuri.push_back({90, 60, 0, 0, 13});
                                                     b.MyDraw1().Fironuri.push_back({60, 90, 1, 0, 13}); }},
      {"a group's paint", kExtras[0], [](TcadBox& b) { b.drawing().Betanuri[0].leiya_d = 0x00FF00; }},
      {"the fills taken away", kExtras[2], [](TcadBox& b) { b.MyDraw1().Fironuri.clear(); }},
      {"a picture moved", kExtras[3], [](TcadBox& b) { b.MyDraw1().MyBitMapData[0].x1 = 5; }},
      {"a picture taken away", kExtras[3], [](TcadBox& b) { b.MyDraw1().MyBitMapData[3] = RBitMapData{}; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    SmoothCanvas deferred(false, true, true), drawn(false, false);
    for (TcadBox* box : {&deferred.box, &drawn.box}) Show(*box, c.shown, texture.path);
    Latch latch;
    Take(deferred.box, kSteps[3]);
    ASSERT_TRUE(deferred.box.WorkerPassPending());
    const QImage before = ShownImage(deferred.box).copy();
    c.change(deferred.box);
    latch.Open();
    deferred.box.FinishWorkerPass();
    ASSERT_TRUE(deferred.box.WorkerPassPending()) << "drawn again";
    EXPECT_EQ(before, ShownImage(deferred.box)) << "the stale picture is not swapped in";
    deferred.box.FinishWorkerPass();
    EXPECT_FALSE(deferred.box.WorkerPassPending());
    c.change(drawn.box);
    Take(drawn.box, kSteps[3]);
    EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
  }
}

// An area too far out for the screen's painter is told of on the swapped picture, as on a pass
// drawn on the canvas's thread.
TEST(WorkerPass, TheFillsMessageShowsWithTheSwappedPicture) {
  const TextureFile texture;
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smoothed" : "plain");
    SmoothCanvas deferred(smooth, true, true), drawn(smooth, false);
    for (TcadBox* box : {&deferred.box, &drawn.box}) {
      AddFills(*box, texture.path, true);
      box->drawSettings.FGra_on = true;
    }
    Latch latch;
    Take(deferred.box, kSteps[3]);
    ASSERT_TRUE(deferred.box.WorkerPassPending());
    latch.Open();
    deferred.box.FinishWorkerPass();
    if (smooth) deferred.box.FinishWorkerPass();
    Take(drawn.box, kSteps[3]);
    EXPECT_EQ(ShownImage(drawn.box), ShownImage(deferred.box)) << Differ(ShownImage(drawn.box), ShownImage(deferred.box));
    // The note's pale yellow where it is written.
    const QImage& shown = ShownImage(deferred.box);
    bool note = false;
    for (int x = 10; x < 120 && !note; ++x) note = (shown.pixel(x, 8) & 0xFFFFFFu) == 0xFFFFB4u;
    EXPECT_TRUE(note) << "the message shows";
  }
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
  ASSERT_TRUE(box.WorkerPassPending());
  // Only the pass's end is waited for: the bound is there so that a lost end fails the test.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (box.WorkerPassPending() && std::chrono::steady_clock::now() < giveUp)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ASSERT_FALSE(box.WorkerPassPending());
  const QImage swapped = ShownImage(box).copy();
  box.Paint_original(true);
  EXPECT_EQ(ShownImage(box), swapped) << Differ(ShownImage(box), swapped);
}

}  // namespace
}  // namespace kelvo
