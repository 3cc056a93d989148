// A whole pass on a thread of its own: started from the display set the canvas's thread refreshed,
// cancelled by a further pass, by Esc or by a change of the records it reads (which draws it
// again), and swapped in on the canvas's thread when complete.
#include "canvas/worker_pass.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_note.h"
#include "render/pictures.h"
#include "render/redraw.h"

#include <exception>
#include <system_error>
#include <utility>

namespace kelvo {

WorkerPassStartHook& WorkerPassStart() {
  static WorkerPassStartHook hook;
  return hook;
}

namespace {

// The stop tests of the pass as its thread sees them: every button and key down once the pass is
// cancelled, so that it ends at its next test (every thousand elements or grid lines).
class CancelProbe final : public InputProbe {
 public:
  explicit CancelProbe(const std::atomic<bool>& cancel) : cancel_(cancel) {}
  bool Down(InputKey) const override { return cancel_.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& cancel_;
};

void DrawWorkerPass(WorkerPass& s, const WorkerPassStartHook& hook) {
  if (hook) hook(s.cancel);
  if (s.cancel.load()) return;
  DeviceContext dc(&s.picture);
  dc.pen = s.pen;
  dc.antialiased = s.settings.FDi2D_han && s.settings.FDi2Dsai_han;
  CancelProbe probe(s.cancel);
  RedrawOptions options;
  options.input = &probe;
  options.displaySet = &s.set;
  options.records = s.records;
  if (s.grid) options.gridLines = &s.gridLines;
  RedrawDrawing(s.drawing, s.view, s.settings, dc, options);
}

bool SameView(const ViewTransform& a, const ViewTransform& b) {
  return a.mm == b.mm && a.Fbairitu == b.Fbairitu && a.left_x == b.left_x && a.left_y == b.left_y &&
         a.Right_x == b.Right_x && a.Right_y == b.Right_y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool TcadBox::WorkerPassPending() const { return worker_ && worker_->inFlight; }

bool TcadBox::WorkerPassDeferrable() const {
  const DrawSettings& s = drawSettings;
  if (drawHere_ || !ports_.tasks->PostsFromWorkers()) return false;
  // The fills and pictures draw through the canvas's own caches and messages.
  if (s.Firo_Check || s.FGra_on || contextLog || contextClip) return false;
  return !PictureInView(drawing_->store, WorldBox{left_x, left_y, Right_x, Right_y});
}

bool TcadBox::StartWorkerPass(bool smoothAfter) {
  if (!worker_) {
    worker_ = std::make_unique<WorkerPass>();
    worker_->onRecordsChange = [this] { WorkerRecordsChange(); };
  }
  WorkerPass& s = *worker_;
  const Tdrawinp& store = drawing_->store;
  // The display set as the canvas's thread refreshed it; the records it names are read in place.
  s.records = &std::as_const(store.Fdata).view();
  s.set = store.FSakugaData;
  s.drawing.CopyLookFrom(*drawing_);
  s.drawing.FGrupe_Scale = drawing_->FGrupe_Scale;
  s.drawing.store.FRead_Check = store.FRead_Check;
  s.drawing.store.FStrList = store.FStrList;  // shared until either side writes
  s.grid = FGridview != 0;
  if (s.grid) s.gridLines = gridLines;
  s.settings = drawSettings;
  if (smoothAfter) s.settings.FDi2Dsai_han = false;
  s.smoothAfter = smoothAfter;
  s.view = View();
  s.pen = pen;
  s.look = LookOf(*this);
  // The plain picture of a smoothed view is drawn with the switch off for it alone.
  if (smoothAfter) s.look.settings.FDi2Dsai_han = true;
  if (s.picture.size() != image_.size() || s.picture.format() != image_.format())
    s.picture = QImage(image_.size(), image_.format());
  s.picture.setDotsPerMeterX(image_.dotsPerMeterX());
  s.picture.setDotsPerMeterY(image_.dotsPerMeterY());
  s.picture.setDevicePixelRatio(image_.devicePixelRatio());
  s.cancel.store(false);
  s.failed = false;
  s.changed = false;
  s.serial = ++workerSerial_;
  TaskRunner* tasks = ports_.tasks;
  try {
    // The hook is copied here, on the canvas's thread: a test may set it again while a pass runs.
    s.thread = std::thread([this, &s, tasks, serial = s.serial, hook = WorkerPassStart()] {
      try {
        DrawWorkerPass(s, hook);
      } catch (...) {
        // The picture shown stays; the next whole pass draws the view again.
        s.failed = true;
      }
      if (!s.cancel.load()) tasks->PostFromWorker([this, serial] { WorkerPassEnded(serial); });
    });
  } catch (const std::system_error&) {
    s.drawing.store.FStrList = QStringList();
    return false;  // no thread to be had
  }
  s.inFlight = true;
  store.Fdata.WatchRecords(&s);
  s.watched = &store.Fdata;
  return true;
}

void TcadBox::CancelWorkerPass() {
  if (!WorkerPassPending()) return;
  WorkerPass& s = *worker_;
  s.cancel.store(true);
  if (s.thread.joinable()) s.thread.join();
  if (s.watched) s.watched->WatchRecords(nullptr);
  s.watched = nullptr;
  s.inFlight = false;
  s.drawing.store.FStrList = QStringList();
}

void TcadBox::StopWorkerPass() {
  if (!WorkerPassPending()) return;
  CancelWorkerPass();
  // The picture shown is the one before: not the view's whole drawing, and not one to shift.
  pictureAwaited_ = false;
  passWhole_ = false;
  if (keptPass_) keptPass_->valid = false;
}

void TcadBox::WorkerRecordsChange() {
  if (!WorkerPassPending()) return;
  WorkerPass& s = *worker_;
  s.watched = nullptr;  // the list lets go of its watch as it tells
  s.cancel.store(true);
  if (s.thread.joinable()) s.thread.join();
  // Drawn again from the records as they will be, once the change is done.
  s.changed = true;
  ports_.tasks->PostFromWorker([this, serial = s.serial] { WorkerPassEnded(serial); });
}

void TcadBox::WorkerPassEnded(uint64_t serial) {
  if (!WorkerPassPending() || worker_->serial != serial) return;
  // Delivered inside a canvas event (a dialog's own event loop): the picture waits for its end,
  // where the event's scope swaps it in.
  if (eventDepth_ > 0) {
    workerEndWaiting_ = true;
    return;
  }
  FinishWorkerPass();
}

void TcadBox::FinishWorkerPass() {
  workerEndWaiting_ = false;
  if (!WorkerPassPending()) return;
  WorkerPass& s = *worker_;
  if (s.thread.joinable()) s.thread.join();
  if (s.watched) s.watched->WatchRecords(nullptr);
  s.watched = nullptr;
  s.inFlight = false;
  // The canvas's strings are written again without a copy.
  s.drawing.store.FStrList = QStringList();
  if (image_.isNull() || !SameView(s.view, View()) || image_.size() != s.picture.size()) return;
  if (s.failed) {
    // The pass threw on its thread: the view is drawn here instead.
    if (!WholePassDraws()) return;
    const bool was = std::exchange(drawHere_, true);
    Paint_original(true);
    drawHere_ = was;
    return;
  }
  if (s.cancel.load() && !s.changed) return;  // stopped, or a further pass took its place
  if (s.changed || !(LookOf(*this) == s.look)) {
    // The drawing or its look changed while the pass drew: it starts again from the drawing as it is.
    if (!WholePassDraws()) return;
    bool started = false;
    if (WorkerPassDeferrable()) {
      SetUpPass();
      started = StartWorkerPass(s.smoothAfter && drawSettings.FDi2D_han && drawSettings.FDi2Dsai_han);
    }
    if (!started) Paint_original(true);
    return;
  }
  // As a whole pass ends: the new picture, kept for a pan when plain, the running command's
  // previews and the note put back.
  std::swap(image_, s.picture);
  pictureAwaited_ = false;
  pm_switch = true;
  passWhole_ = true;
  if (!(s.settings.FDi2D_han && s.settings.FDi2Dsai_han)) {
    const PlainForNow forKeeping(drawSettings, s.smoothAfter);
    KeepPassPicture();
  }
  PutPreviewsBack();
  PaintCanvasNoteAgain(*this);
  ports_.surface->Repaint();
  // The smoothed picture of a step follows its plain one, from the same display set.
  if (s.smoothAfter && WholePassDraws() && !(WorkerPassDeferrable() && StartWorkerPass(false))) Paint_original(true);
}

}  // namespace kelvo
