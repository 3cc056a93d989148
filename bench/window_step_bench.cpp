// The view steps in the main window itself: a key or wheel step given to the X server (XTEST), as a
// user's keyboard and mouse give it, timed from the moment it is sent to the end of the last paint
// it causes (the window's backing store put to the server). Pan (the arrows), zoom (Page Up and
// Page Down in turn, and the wheel in and out in turn) and the whole-drawing view (Home, from a
// view zoomed in once), plain and antialiased, on the drawing scripts/large-drawing.py writes,
// at 1,000,000 and 100,000 elements.
//
// Beside each window step ("window_ms") it gives the same step called directly on the same canvas,
// as view_step_bench times it ("bench_ms": the core's NavigateByKey or DoMouseWheel, without the
// event, the paint or the server), alternated with the window steps and made from the same view
// to the same view (the view taken back untimed in between: a zoom in draws more pixels than a
// zoom out, and a step compared with its way back measured the views, not the window), and their
// ratio. Beside a pan it gives a whole pass in the view the pan reached ("whole_ms") and a bare pass
// over the records that view shows ("bare_ms"), and the pan's ratio to the latter ("x_bare"); and,
// when the pan reused the picture, its fair floor ("floor_ms", the window pan's ratio to it
// "x_floor"): the bare pass plus a plain draw of exactly the elements the pan drew again
// ("plain_ms", "redrawn" entries), each area's entries clipped to it, timed in the same run; and
// the window pan's finding work ("find_ms", its share of the pan "find_share", and its parts: the
// display set's shift "shift_ms", the bands "bands_ms", the areas' entries "areas_ms" and the
// gathering of their records "gather_ms").
// A whole pass of many elements is drawn on a thread of its own and swapped in; antialiased, a step
// shows the plain picture first and swaps the smoothed one in when its own thread has drawn it:
// "plain_window_ms" is the window's first paint of a new picture after the input,
// "window_ms" its last (the swap), "bench_ms" the direct call (the plain picture) and
// "swap_bench_ms" the direct call until the smoothed picture is in. It needs an X server with XTEST and a window manager:
//   eval "$(scripts/x-session.sh start /tmp/xs)"   (sets KELVO_TEST_DISPLAY)
// and skips with a message without one. The drawings are written once into
// $KELVO_WINDOW_BENCH_DIR (default /tmp/kelvo-window-bench) by the script found beside the build.
#include "canvas/cad_box.h"
#include "canvas/canvas_widget.h"
#include "canvas/pan_areas.h"
#include "canvas/commands/free_copy_commands.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/fonts.h"
#include "platform/gui/gdi.h"
#include "platform/gui/images.h"
#include "platform/messages.h"
#include "render/redraw.h"
#include "settings/program_settings.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QPaintEvent>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if __has_include(<xcb/xtest.h>)
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#define KELVO_WINDOW_BENCH_XTEST 1
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <thread>
#include <array>
#include <utility>
#include <vector>

namespace kelvo::window_bench {
namespace {

using Clock = std::chrono::steady_clock;

#ifdef KELVO_WINDOW_BENCH_XTEST

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  const int perCode = map->keysyms_per_keycode;
  const int symCount = xcb_get_keyboard_mapping_keysyms_length(map);
  xcb_keycode_t found = 0;
  for (int i = 0; i < count && (i + 1) * perCode <= symCount && !found; ++i)
    if (syms[i * perCode] == keysym) found = static_cast<xcb_keycode_t>(first + i);
  std::free(map);
  return found;
}

// The keycode of a keysym, asked of the server once: the question is a round trip that a timed
// step must not pay.
xcb_keycode_t KeycodeFor(uint32_t keysym) {
  static std::map<uint32_t, xcb_keycode_t> codes;
  const auto [at, fresh] = codes.try_emplace(keysym, 0);
  if (fresh) at->second = KeycodeOf(Connection(), keysym);
  return at->second;
}

// One press and release of a key (by keysym) or a mouse button (4 wheel up, 5 wheel down).
void FakeKey(uint32_t keysym) {
  xcb_connection_t* c = Connection();
  const xcb_keycode_t code = KeycodeFor(keysym);
  xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(c);
}

void FakeButton(uint8_t button) {
  xcb_connection_t* c = Connection();
  xcb_test_fake_input(c, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(c, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(c);
}

void FakePointerTo(QPoint global) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(global.x()),
                      static_cast<int16_t>(global.y()), 0);
  xcb_flush(c);
}

bool HasXTest() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_test_id);
  return ext && ext->present;
}

#endif

// Notes the end of every paint of the window (its update request painted and put to the server),
// of those among them that painted the whole canvas (a new picture: the status line's and the
// cursor guide's paints are not), and the view keys and wheel turns the canvas receives.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget& window, QWidget& canvas) : window_(window), canvas_(canvas) {
    window.installEventFilter(this);
    canvas.installEventFilter(this);
  }
  int paints = 0, inputs = 0, pictures = 0;
  Clock::time_point lastPaintEnd, lastPictureEnd, lastInput;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &window_ && e->type() == QEvent::UpdateRequest) {
      // Painted and flushed inside the window's own handler; the end is after it.
      const int wholeCanvas = wholeCanvasPaints_;
      watched->event(e);
      lastPaintEnd = Clock::now();
      ++paints;
      if (wholeCanvasPaints_ != wholeCanvas) {
        lastPictureEnd = lastPaintEnd;
        ++pictures;
      }
      return true;
    }
    if (watched == &canvas_ && e->type() == QEvent::Paint &&
        static_cast<QPaintEvent*>(e)->rect().contains(canvas_.rect()))
      ++wholeCanvasPaints_;
    if (watched == &canvas_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::Wheel)) {
      lastInput = Clock::now();
      ++inputs;
    }
    return false;
  }

 private:
  QWidget& window_;
  QWidget& canvas_;
  int wholeCanvasPaints_ = 0;
};

void RunEventsFor(std::chrono::milliseconds span) {
  const auto end = Clock::now() + span;
  while (Clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    DeliverPostedMessages();
  }
}

// Runs the events until `done` holds, or a long limit meant only to end a run that would hang.
template <class Done>
bool RunEventsUntil(Done done) {
  const auto end = Clock::now() + std::chrono::seconds(120);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    DeliverPostedMessages();
  }
  return true;
}

// The application on the X server the window tests use; null (and why) without one.
QApplication* App(std::string& why) {
  static std::string reason;
  static QApplication* app = [] () -> QApplication* {
    const char* display = std::getenv("KELVO_TEST_DISPLAY");
    if (!display || !*display) {
      reason = "KELVO_TEST_DISPLAY is not set (start a server: eval \"$(scripts/x-session.sh start DIR)\")";
      return nullptr;
    }
    setenv("DISPLAY", display, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "window_step_bench";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    InstallFontSubstitutes();
#ifdef KELVO_WINDOW_BENCH_XTEST
    if (!HasXTest()) reason = "the X server has no XTEST extension";
#else
    reason = "built without xcb-xtest";
#endif
    return a;
  }();
  why = reason;
  return reason.empty() ? app : nullptr;
}

// The drawing of `elements` elements, written once by scripts/large-drawing.py.
QString DrawingFile(int elements, std::string& why) {
  const QString dir = qEnvironmentVariableIsSet("KELVO_WINDOW_BENCH_DIR") ? qEnvironmentVariable("KELVO_WINDOW_BENCH_DIR")
                                                                          : QStringLiteral("/tmp/kelvo-window-bench");
  QDir().mkpath(dir);
  const QString file = QStringLiteral("%1/large-%2.dxf").arg(dir).arg(elements);
  if (QFileInfo::exists(file)) return file;
  // The build's programs are in <checkout>/build/<preset>/bin.
  const QString script =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../../scripts/large-drawing.py"));
  if (!QFileInfo::exists(script)) {
    why = "scripts/large-drawing.py not found beside the build; write " + file.toStdString() + " with it";
    return {};
  }
  const QString part = file + QStringLiteral(".part");
  if (QProcess::execute(QStringLiteral("python3"), {script, part, QString::number(elements)}) != 0 ||
      !QFile::rename(part, file)) {
    why = "scripts/large-drawing.py failed";
    return {};
  }
  return file;
}

// One main window for the run, showing one drawing at a time.
struct Session {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  std::unique_ptr<TFKelvo1> window;
  std::unique_ptr<PaintWatch> watch;
  int shownElements = 0;
};

Session* Window(std::string& why) {
  if (!App(why)) return nullptr;
  static std::unique_ptr<Session> s = [] {
    auto session = std::make_unique<Session>();
    session->window = std::make_unique<TFKelvo1>(StartOptions{session->dir.filePath(QStringLiteral("kelvo")), {}});
    TFKelvo1& w = *session->window;
    w.resize(1200, 900);
    w.show();
    w.activateWindow();
    RunEventsUntil([&w] { return w.isActiveWindow() && w.canvas_->isVisible(); });
    RunEventsFor(std::chrono::milliseconds(300));
    session->watch = std::make_unique<PaintWatch>(w, *w.canvas_);
    return session;
  }();
  return s.get();
}

bool Show(Session& s, int elements, std::string& why) {
  if (s.shownElements == elements) return true;
  const QString file = DrawingFile(elements, why);
  if (file.isEmpty()) return false;
  if (!s.window->OpenDrawingFile(file, false)) {
    why = "the drawing did not open: " + file.toStdString();
    return false;
  }
  RunEventsFor(std::chrono::milliseconds(300));
  s.shownElements = elements;
  return true;
}

enum Step { kPan = 0, kPageZoom = 1, kWheelZoom = 2, kWhole = 3 };
constexpr uint32_t kXkHome = 0xff50, kXkLeft = 0xff51, kXkRight = 0xff53, kXkPageUp = 0xff55, kXkPageDown = 0xff56;
constexpr int kKeyRight = 39, kKeyLeft = 37, kPageUp = 33, kPageDown = 34, kHome = 36;

// A bare pass over the records shown: each record of the display set read once, its kind and first
// point summed. A pan cannot draw less than what it reads.
double BareSeconds(const Tdrawinp& store) {
  const auto t0 = Clock::now();
  const std::vector<Rdata>& records = std::as_const(store.Fdata).view();
  double sum = 0;
  for (const Rsakuga& e : store.FSakugaData) {
    const Rdata& d = records[size_t(e.DataBan)];
    sum += double(d.ztyp) + d.x1 + d.y1;
  }
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A plain draw of exactly what a pan drew again: each area's entries, clipped to it, from the
// records in place, on a picture of the canvas's size; nothing found, gathered or shifted.
double PlainRedrawSeconds(TcadBox& core, const std::vector<QRect>& areas, const std::vector<TRsakuga>& entries,
                          QImage& scratch) {
  const QImage& canvas = core.image();
  if (scratch.size() != canvas.size() || scratch.format() != canvas.format()) scratch = canvas.copy();
  const ViewTransform view = core.View();
  const auto t0 = Clock::now();
  for (size_t j = 0; j < areas.size() && j < entries.size(); ++j) {
    DeviceContext dc(&scratch);
    dc.SetClipRect(areas[j]);
    RedrawOptions options;
    options.displaySet = &entries[j];
    RedrawDrawing(core.drawing(), view, core.drawSettings, dc, options);
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The window showing the drawing of `elements` elements; null, the row skipped with the reason,
// when there is none.
Session* ShownWindow(benchmark::State& state, int elements) {
  std::string why;
  Session* s = Window(why);
  if (!s || !Show(*s, elements, why)) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  return s;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// range(0): the drawing's elements; range(1): the step; range(2): 1 for antialiased.
void BM_WindowStep(benchmark::State& state) {
  std::string why;
  Session* s = Window(why);
  if (!s || !Show(*s, int(state.range(0)), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
#ifdef KELVO_WINDOW_BENCH_XTEST
  TFKelvo1& w = *s->window;
  CanvasWidget& canvas = *w.canvas_;
  TcadBox& core = canvas.core();
  PaintWatch& watch = *s->watch;
  const auto step = Step(state.range(1));
  const bool smooth = state.range(2) != 0;
  core.drawSettings.FDi2D_han = core.drawSettings.FDi2Dsai_han = smooth;
  core.Fkey_kasoku = 0;
  core.FWheel_kasoku = 0;
  // The pointer rests on the middle of the canvas, which has the keys.
  FakePointerTo(canvas.mapToGlobal(QPoint(canvas.width() / 2, canvas.height() / 2)));
  canvas.setFocus(Qt::OtherFocusReason);
  RunEventsFor(std::chrono::milliseconds(100));
  core.NavigateByKey(kHome);
  RunEventsFor(std::chrono::milliseconds(100));

  // Sends one step to the server and waits for the last paint it causes: its input delivered and
  // at least one paint after it, then (antialiased) the smoothed picture swapped in, then nothing
  // more painted for a while. The time to the first paint after the input goes to `firstPaint`.
  std::vector<double> firstPaints;
  const auto windowStep = [&](auto send) {
    const int inputs = watch.inputs, pictures = watch.pictures;
    const auto t0 = Clock::now();
    send();
    RunEventsUntil([&] { return watch.inputs > inputs && watch.pictures > pictures; });
    firstPaints.push_back(std::chrono::duration<double>(watch.lastPictureEnd - t0).count());
    RunEventsUntil([&] { return !core.WorkerPassPending(); });
    for (int settled = watch.paints;;) {
      RunEventsFor(std::chrono::milliseconds(60));
      if (watch.paints == settled) break;
      settled = watch.paints;
    }
    return std::chrono::duration<double>(watch.lastPaintEnd - t0).count();
  };
  // The direct call until its first picture is in; with the antialiased pass drawn on its own
  // thread, the time until its picture is swapped in (waited for at once) goes to `swaps`.
  std::vector<double> swaps;
  const auto benchStep = [&](auto call) {
    const auto t0 = Clock::now();
    call();
    // A whole pass on a thread of its own: until its picture (the plain one of a smoothed step) is in.
    if (core.PictureAwaited()) core.FinishWorkerPass();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (core.WorkerPassPending()) {
      core.FinishWorkerPass();
      swaps.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    RunEventsFor(std::chrono::milliseconds(60));  // the paint it asked for, untimed
    return seconds;
  };
  const auto untimed = [&](int key) {
    core.NavigateByKey(key);
    RunEventsFor(std::chrono::milliseconds(60));
  };
  const int wheelX = canvas.width() / 2, wheelY = canvas.height() / 2;

  for (const uint32_t key : {kXkLeft, kXkRight, kXkPageUp, kXkPageDown, kXkHome}) KeycodeFor(key);
  std::vector<double> windowTimes, benchTimes, wholeTimes, bareTimes, floorTimes, plainTimes, redrawnCounts;
  // A reusing window pan's finding work: in all, its share of the window pan, and by part.
  std::vector<double> findTimes, findShares;
  std::array<std::vector<double>, 4> findParts;
  QImage scratch;
  int turn = 0, reused = 0;
  for (auto _ : state) {
    const bool odd = turn++ % 2 != 0;
    double t = 0;
    switch (step) {
      case kPan:
        // The window moves right, then left, and so on; after each window step the view is taken
        // back (untimed) and the direct call makes the same step from the same view.
        t = windowStep([&] { FakeKey(odd ? kXkLeft : kXkRight); });
        reused += core.PanReusedPicture();
        // The pan's fair floor, in the view it reached: the bare pass and a plain draw of what it
        // drew again (the uncovered strip and the sides that cut elements differently).
        if (const PanRedrawn* last = core.LastPanRedrawn()) {
          const PanRedrawn& redrawn = *last;
          const double bare = BareSeconds(core.MyDraw1());
          const double plain = PlainRedrawSeconds(core, redrawn.areas, redrawn.entries, scratch);
          floorTimes.push_back(bare + plain);
          plainTimes.push_back(plain);
          size_t drawn = 0;
          for (const TRsakuga& e : redrawn.entries) drawn += e.size();
          redrawnCounts.push_back(double(drawn));
          const PanRedrawn::Finding& f = redrawn.seconds;
          const double finding = f.shift + f.bands + f.areas + f.gather;
          for (const auto& [part, value] : {std::pair{0, f.shift}, {1, f.bands}, {2, f.areas}, {3, f.gather}})
            findParts[size_t(part)].push_back(value);
          findTimes.push_back(finding);
          findShares.push_back(t > 0 ? finding / t : 0);
        }
        wholeTimes.push_back(benchStep([&] { core.Drawit(true, false); }));
        bareTimes.push_back(BareSeconds(core.MyDraw1()));
        untimed(odd ? kKeyRight : kKeyLeft);
        benchTimes.push_back(benchStep([&] { core.NavigateByKey(odd ? kKeyLeft : kKeyRight); }));
        break;
      case kPageZoom:
        t = windowStep([&] { FakeKey(odd ? kXkPageDown : kXkPageUp); });
        untimed(odd ? kPageUp : kPageDown);
        benchTimes.push_back(benchStep([&] { core.NavigateByKey(odd ? kPageDown : kPageUp); }));
        break;
      case kWheelZoom:
        // Button 4 turns the wheel as +120 does, button 5 as -120.
        t = windowStep([&] { FakeButton(odd ? 5 : 4); });
        core.MouseMove(0, wheelX, wheelY);  // the pointer over the canvas's middle, untimed
        core.DoMouseWheel(0, odd ? 120 : -120);
        RunEventsFor(std::chrono::milliseconds(60));
        core.MouseMove(0, wheelX, wheelY);
        benchTimes.push_back(benchStep([&] { core.DoMouseWheel(0, odd ? -120 : 120); }));
        break;
      case kWhole:
        untimed(kPageUp);
        t = windowStep([&] { FakeKey(kXkHome); });
        untimed(kPageUp);
        benchTimes.push_back(benchStep([&] { core.NavigateByKey(kHome); }));
        break;
    }
    state.SetIterationTime(t);
    windowTimes.push_back(t);
  }
  const double window = Median(windowTimes), bench = Median(benchTimes);
  state.counters["window_ms"] = window * 1e3;
  state.counters["bench_ms"] = bench * 1e3;
  state.counters["x_bench"] = bench > 0 ? window / bench : 0;
  // Antialiased: the plain picture the step shows at once, in the window and called directly, and
  // the direct call's time to the smoothed picture (window_ms is the window's).
  if (smooth) {
    state.counters["plain_window_ms"] = Median(firstPaints) * 1e3;
    if (!swaps.empty()) state.counters["swap_bench_ms"] = Median(swaps) * 1e3;
  }
  // Window pans that shifted the kept picture rather than drawing the whole view again.
  // Beside a pan, a whole pass in the view it reached, and a bare pass over the records shown.
  if (step == kPan) {
    state.counters["reused"] = reused;
    const double whole = Median(wholeTimes), bare = Median(bareTimes);
    state.counters["whole_ms"] = whole * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["x_bare"] = bare > 0 ? window / bare : 0;
    // The fair floor of a pan that reused the picture: the bare pass plus a plain draw of the
    // elements it drew again ("redrawn" of them), and the window pan's ratio to it.
    if (!floorTimes.empty()) {
      const double floor = Median(floorTimes);
      state.counters["plain_ms"] = Median(plainTimes) * 1e3;
      state.counters["floor_ms"] = floor * 1e3;
      state.counters["x_floor"] = floor > 0 ? window / floor : 0;
      state.counters["redrawn"] = Median(redrawnCounts);
      state.counters["find_ms"] = Median(findTimes) * 1e3;
      state.counters["find_share"] = Median(findShares);
      const char* parts[4] = {"shift_ms", "bands_ms", "areas_ms", "gather_ms"};
      for (size_t j = 0; j < 4; ++j) state.counters[parts[j]] = Median(findParts[j]) * 1e3;
    }
  }
  state.counters["shown"] = double(core.MyDraw1().FSakugaData.size());
  core.drawSettings.FDi2D_han = core.drawSettings.FDi2Dsai_han = false;
#endif
}
// What a whole pass draws beside the elements, for the rows of BM_KeyDuringPass.
enum PassKind { kPlainPass = 0, kSmoothPass = 1, kFillsPass = 2, kPicturesPass = 3 };

// Fills or a picture over the drawing's whole extent, taken off again when the row ends: 4,000
// boxes on the paint layers of the 16 groups (solid, gradient and hatched), or one 2000 x 1500
// picture (white transparent) over the view.
struct PassExtras {
  TcadBox& core;
  PassKind kind;
  PassExtras(TcadBox& c, PassKind k, const WorldBox& extent) : core(c), kind(k) {
    Drawing& d = core.drawing();
    Tdrawinp& store = d.store;
    const double w = extent.Right_x - extent.left_x, h = extent.Right_y - extent.left_y;
    if (kind == kFillsPass) {
      for (uint8_t g = 0; g < kGroups; ++g) {
        Rbetanuri& b = d.Betanuri[g];
        b.ironuriTyp = 1;
        b.beta_gura_d = g % 3 == 0 ? 0 : g % 3 == 1 ? 1 : uint8_t(10 + g);
        b.leiya_d = 0x3050A0u + g * 0x0A0A00u;
        b.leiya_d2 = 0xA05030u;
        store.FRead_Check[LayerIndex(g, 13)] = 2;
      }
      std::mt19937 rng(7);
      std::uniform_real_distribution<double> unit(0, 1);
      for (int i = 0; i < 4000; ++i) {
        const uint8_t g = uint8_t(i % kGroups);
        const double x = extent.left_x + w * unit(rng), y = extent.left_y + h * unit(rng);
        const double bw = w * (0.002 + 0.02 * unit(rng)), bh = h * (0.002 + 0.02 * unit(rng));
        const double xs[4] = {x, x + bw, x + bw, x}, ys[4] = {y, y, y + bh, y + bh};
        for (int k = 0; k < 4; ++k) store.Fironuri.push_back({xs[k], ys[k], 0, g, 13});
        store.Fironuri.push_back({x, y, 1, g, 13});
      }
      core.drawSettings.FGra_on = true;
    } else if (kind == kPicturesPass) {
      QImage image(2000, 1500, QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          image.setPixel(x, y, (x / 40 + y / 40) % 5 == 0 ? 0xFFFFFFFFu : qRgb(x % 256, y % 256, (x + y) % 256));
      auto picture = std::make_shared<Picture>();
      picture->width = image.width(), picture->height = image.height();
      picture->transparentWhite = true;
      picture->bitsPerPixel = 32;
      picture->image = std::make_shared<const QImage>(std::move(image));
      RBitMapData& slot = store.MyBitMapData[0];
      slot = RBitMapData{};
      slot.x1 = extent.left_x + w * 0.1, slot.y1 = extent.left_y + h * 0.1;
      slot.x2 = extent.Right_x - w * 0.1, slot.y2 = extent.Right_y - h * 0.1;
      slot.FileName = QStringLiteral("bench.bmp");
      slot.imageNo = 1;
      slot.MyBitMap = picture;
      store.FRead_Check[LayerIndex(0, 0)] = 2;
      store.BitMap_Ban = std::max(store.BitMap_Ban, int32_t{1});
      core.drawSettings.FBittukatyp = 1;
    }
    core.drawSettings.FDi2D_han = core.drawSettings.FDi2Dsai_han = kind == kSmoothPass;
  }
  ~PassExtras() {
    Tdrawinp& store = core.MyDraw1();
    if (kind == kFillsPass) {
      store.Fironuri.clear();
      core.drawSettings.FGra_on = false;
    } else if (kind == kPicturesPass) {
      store.MyBitMapData[0] = RBitMapData{};
      store.BitMap_Ban = 0;
      core.drawSettings.FBittukatyp = 0;
    }
    core.drawSettings.FDi2D_han = core.drawSettings.FDi2Dsai_han = false;
  }
};

// A key pressed while a whole pass draws: Page Down starts the zoom's pass (out from the whole
// drawing: every element in view), and Page Up is sent 160 ms later from a thread of the bench's
// own (the window's thread may be drawing then); the time from that send until the canvas has the
// key ("answer_ms"). Rows: plain, antialiased (the key lands in the plain picture's pass or the
// smoothed one's), with fills shown, with a picture in view; each with the passes on a thread of
// their own and, for comparison, drawn on the window's thread (as passes with fills or pictures
// in view were drawn before they could go to a thread).
// range(0): the drawing's elements; range(1): the PassKind; range(2): 1 with the pass's thread.
void BM_KeyDuringPass(benchmark::State& state) {
  std::string why;
  Session* s = Window(why);
  if (!s || !Show(*s, int(state.range(0)), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
#ifdef KELVO_WINDOW_BENCH_XTEST
  TFKelvo1& w = *s->window;
  CanvasWidget& canvas = *w.canvas_;
  TcadBox& core = canvas.core();
  PaintWatch& watch = *s->watch;
  core.Fkey_kasoku = 0;
  FakePointerTo(canvas.mapToGlobal(QPoint(canvas.width() / 2, canvas.height() / 2)));
  canvas.setFocus(Qt::OtherFocusReason);
  for (const uint32_t key : {kXkPageUp, kXkPageDown}) KeycodeFor(key);
  core.NavigateByKey(kHome);
  RunEventsFor(std::chrono::milliseconds(100));
  const PassExtras extras(core, PassKind(state.range(1)), WorldBox{core.left_x, core.left_y, core.Right_x, core.Right_y});
  const size_t workerFrom = core.workerPassFrom;
  if (state.range(2) == 0) core.workerPassFrom = SIZE_MAX;
  core.NavigateByKey(kHome);
  RunEventsUntil([&] { return !core.WorkerPassPending(); });
  RunEventsFor(std::chrono::milliseconds(100));
  std::vector<double> answers;
  for (auto _ : state) {
    const int inputs = watch.inputs;
    Clock::time_point sent;
    FakeKey(kXkPageDown);
    std::thread later([&sent] {
      std::this_thread::sleep_for(std::chrono::milliseconds(160));
      sent = Clock::now();
      FakeKey(kXkPageUp);
    });
    RunEventsUntil([&] { return watch.inputs >= inputs + 2; });
    later.join();
    const double answer = std::chrono::duration<double>(watch.lastInput - sent).count();
    RunEventsUntil([&] { return !core.WorkerPassPending(); });
    RunEventsFor(std::chrono::milliseconds(60));
    state.SetIterationTime(answer);
    answers.push_back(answer);
  }
  state.counters["answer_ms"] = Median(answers) * 1e3;
  state.counters["shown"] = double(core.MyDraw1().FSakugaData.size());
  core.workerPassFrom = workerFrom;
  core.NavigateByKey(kHome);
  RunEventsUntil([&] { return !core.WorkerPassPending(); });
#endif
}
BENCHMARK(BM_KeyDuringPass)
    ->ArgNames({"elements", "pass", "worker"})
    ->ArgsProduct({{1000000}, {kPlainPass, kSmoothPass, kFillsPass, kPicturesPass}, {1, 0}})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The move of a select-all in the window as a user makes it, on the drawing of range(0) elements:
// the move command chosen with every element selected (untimed), then the base click on the canvas and the pointer
// moved a little over it (the canvas's own handlers, the pointer moved on the server too: the
// preview of the whole selection follows it, reading the pointer from the server), the typed offset
// 1000,500 placed as the panel's Enter places it, until the moved picture is painted: "window_ms",
// the click's and the placement's parts added; then "元に戻す" (the window's action) until the
// picture before is painted again: "undo_window_ms". Beside them the same edit
// called on the canvas ("bench_ms": the base click, the typed placement, "undo_bench_ms": the
// undo) and one whole plain redraw ("redraw_ms"); "x_goal" and "undo_x_goal" are each window part
// over its call and the redraw together (the aim is 1.3 or less).
void BM_WindowMoveGesture(benchmark::State& state) {
  Session* s = ShownWindow(state, int(state.range(0)));
  if (!s) return;
#ifdef KELVO_WINDOW_BENCH_XTEST
  TFKelvo1& w = *s->window;
  TcadBox& core = w.canvas_->core();
  CanvasWidget& canvas = *w.canvas_;
  PaintWatch& watch = *s->watch;
  const QPoint base(canvas.width() / 2, canvas.height() / 2);
  // Runs the events until nothing more is painted for a while; the time from t0 to the last paint
  // (or to now, when nothing was painted).
  const auto settled = [&](Clock::time_point t0) {
    RunEventsUntil([&] { return !core.WorkerPassPending(); });
    const int before = watch.paints;
    for (int quiet = watch.paints;;) {
      RunEventsFor(std::chrono::milliseconds(80));
      if (watch.paints == quiet) break;
      quiet = watch.paints;
    }
    const Clock::time_point end = watch.paints > before ? watch.lastPaintEnd : Clock::now();
    return std::chrono::duration<double>(end - t0).count();
  };
  const auto since = [](Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); };
  // The move command with every element selected, as "移動" and a select-all leave it.
  const auto chooseAll = [&] {
    core.SwitchCommand(dtIdoFree);
    for (Rdata& d : core.MyDraw1().Fdata) d.flg = 1;
    RunEventsFor(std::chrono::milliseconds(100));
  };
  std::vector<double> windowTimes, undoTimes, benchTimes, undoBenchTimes, redrawTimes;
  for (auto _ : state) {
    chooseAll();
    // The base click and the pointer's move over the canvas go to the window's canvas as its
    // events hand them on, so the preview reads the pointer from the server as in use.
    const int32_t px = base.x(), py = base.y();
    core.MouseMove(0, px, py);
    RunEventsFor(std::chrono::milliseconds(60));
    auto t0 = Clock::now();
    core.MouseDown(mbLeft, 8, px, py);
    core.MouseUp(mbLeft, 0, px, py);
    FakePointerTo(canvas.mapToGlobal(base + QPoint(40, 30)));
    core.MouseMove(0, px + 40, py + 30);
    double t = settled(t0);
    if (core.FB_Switch != on1) {
      state.SkipWithError("the base click was not taken");
      return;
    }
    // The typed offset as the panel's Enter places it.
    core.SunPo.Fm_x = 1000, core.SunPo.Fm_y = 500;
    t0 = Clock::now();
    CopyFree_suchi(core);
    t += settled(t0);
    windowTimes.push_back(t);
    const int pictures = watch.pictures;
    t0 = Clock::now();
    w.Actions[1]->trigger();
    RunEventsUntil([&] { return watch.pictures > pictures; });
    undoTimes.push_back(settled(t0));
    core.SwitchCommand(dtIdoFree);
    RunEventsFor(std::chrono::milliseconds(60));

    // The same edit called on the canvas, from the same state, the pointer resting.
    chooseAll();
    t0 = Clock::now();
    core.MouseMove(0, px, py);
    core.MouseDown(mbLeft, 8, px, py);
    core.MouseUp(mbLeft, 0, px, py);
    core.MouseMove(0, px + 40, py + 30);
    core.SunPo.Fm_x = 1000, core.SunPo.Fm_y = 500;
    CopyFree_suchi(core);
    if (core.WorkerPassPending()) core.FinishWorkerPass();
    benchTimes.push_back(since(t0));
    RunEventsFor(std::chrono::milliseconds(60));
    t0 = Clock::now();
    Undo2(core);
    if (core.WorkerPassPending()) core.FinishWorkerPass();
    undoBenchTimes.push_back(since(t0));
    core.SwitchCommand(dtIdoFree);
    RunEventsFor(std::chrono::milliseconds(60));
    t0 = Clock::now();
    core.Drawit(false, false);
    if (core.WorkerPassPending()) core.FinishWorkerPass();
    redrawTimes.push_back(since(t0));
    RunEventsFor(std::chrono::milliseconds(60));
    state.SetIterationTime(t);
  }
  core.MyDraw1().Hanikioku_Cls();
  const double window = Median(windowTimes), undo = Median(undoTimes), bench = Median(benchTimes),
               undoBench = Median(undoBenchTimes), redraw = Median(redrawTimes);
  state.counters["window_ms"] = window * 1e3;
  state.counters["undo_window_ms"] = undo * 1e3;
  state.counters["bench_ms"] = bench * 1e3;
  state.counters["undo_bench_ms"] = undoBench * 1e3;
  state.counters["redraw_ms"] = redraw * 1e3;
  state.counters["x_goal"] = window / (bench + redraw);
  state.counters["undo_x_goal"] = undo / (undoBench + redraw);
#endif
}
BENCHMARK(BM_WindowMoveGesture)
    ->ArgNames({"elements"})
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WindowStep)
    ->ArgNames({"elements", "step", "smooth"})
    ->ArgsProduct({{100000, 1000000}, {kPan, kPageZoom, kWheelZoom, kWhole}, {0, 1}})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo::window_bench
