// A whole pass on a thread of its own: started from the display set the canvas's thread refreshed,
// cancelled by a further pass, by Esc or by a change of the records it reads (which draws it
// again), and swapped in on the canvas's thread when complete.
#include "canvas/worker_pass.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_note.h"
#include "render/pictures.h"
#include "render/redraw.h"

#include <algorithm>
#include <cstdio>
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
  // The fills and pictures from the pass's copies, through its own caches; the fills' message
  // waits for the swap, on the canvas's thread.
  FillSource fills;
  fills.drawing = &s.drawing;
  fills.textures = &s.fillTextures;
  fills.ShowCanvasMessage = [&s](const QString&, bool) { s.fillsTooLarge = true; };
  if (s.fills) {
    options.fills = [&fills](RenderContext& rc, int pass, bool ran) { return ScreenFills(rc, fills, pass, ran); };
  }
  options.pictures = [&s](DeviceContext& pdc) { PictureDraw(pdc, s.view, s.drawing.store, s.pictureOptions); };
  RedrawDrawing(s.drawing, s.view, s.settings, dc, options);
}

// Whether the fills and pictures the pass drew from are still those of the canvas's drawing.
bool SameFillsAndPictures(const WorkerPass& s, const Drawing& d, bool printKaiten) {
  const Tdrawinp& a = s.drawing.store;
  const Tdrawinp& b = d.store;
  if (s.fills) {
    if (!(s.drawing.Betanuri == d.Betanuri) || a.Fironuri.size() != b.Fironuri.size()) return false;
    const auto same = [](const Rironuri& p, const Rironuri& q) {
      return p.x == q.x && p.y == q.y && p.no == q.no && p.glp == q.glp && p.lay == q.lay;
    };
    if (!std::equal(a.Fironuri.begin(), a.Fironuri.end(), b.Fironuri.begin(), same)) return false;
  }
  if (s.pictureOptions.PrintKaiten != printKaiten || (a.BitMap_Ban >= 1) != (b.BitMap_Ban >= 1)) return false;
  if (b.BitMap_Ban < 1) return true;
  for (int i = 0; i < kPictureSlots; ++i) {
    const RBitMapData &p = a.MyBitMapData[i], &q = b.MyBitMapData[i];
    if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 || p.glp != q.glp || p.lay != q.lay ||
        p.imageNo != q.imageNo || SlotPicture(p) != SlotPicture(q))
      return false;
  }
  return true;
}

// What the pass held of the canvas's drawing is let go once it has ended: the strings are written
// again without a copy, and pictures taken out of the drawing are freed.
void LetGoOfCopies(WorkerPass& s) {
  Tdrawinp& store = s.drawing.store;
  store.FStrList = QStringList();
  store.MyBitMapData = {};
  store.BitMap_Ban = 0;
  s.pictureRenderings.Prune();
}

bool SameView(const ViewTransform& a, const ViewTransform& b) {
  return a.mm == b.mm && a.Fbairitu == b.Fbairitu && a.left_x == b.left_x && a.left_y == b.left_y &&
         a.Right_x == b.Right_x && a.Right_y == b.Right_y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool ScreenFills(RenderContext& rc, const FillSource& fills, int pass, bool ran) {
  if (pass == 0) iro_PrintDraw(rc, fills, 0);
  else if (pass == 1) return iro_ScreenDraw(rc, fills, 0, true);
  else iro_D2DDraw(rc, fills, 0, ran);
  return false;
}

bool TcadBox::WorkerPassPending() const { return worker_ && worker_->inFlight; }

bool TcadBox::WorkerPassDeferrable() const {
  if (drawHere_ || !ports_.tasks->PostsFromWorkers()) return false;
  // A pass whose calls are recorded (as tests and the metafile copies read them) and the redraw
  // of an area (a part of the picture shown, clipped to it) are drawn here, on the context asked for.
  return !contextLog && !contextClip;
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
  // The fills' boundaries are copied (the canvas rebuilds them in place); the picture slots hold
  // their pictures, which nothing changes, by shared handles.
  s.fills = drawSettings.Firo_Check || drawSettings.FGra_on;
  if (s.fills) s.drawing.store.Fironuri = store.Fironuri;
  else s.drawing.store.Fironuri.clear();
  s.drawing.store.BitMap_Ban = store.BitMap_Ban;
  if (store.BitMap_Ban >= 1) s.drawing.store.MyBitMapData = store.MyBitMapData;
  s.pictureOptions = PictureOptionsOf();
  s.pictureOptions.renderings = &s.pictureRenderings;
  s.fillsTooLarge = false;
  s.grid = FGridview != 0;
  if (s.grid) s.gridLines = gridLines;
  s.settings = drawSettings;
  if (smoothAfter) PlainForNow::MakePlain(s.settings);
  s.smoothAfter = smoothAfter;
  s.view = View();
  s.pen = pen;
  s.look = LookOf(*this);
  // The plain picture of a smoothed view is drawn with the switches off for it alone.
  if (smoothAfter) s.look.settings.FDi2Dsai_han = s.look.settings.FDi2D_han = true;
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
      } catch (const std::exception& e) {
        // The picture shown stays; the canvas's thread draws the view again and says why.
        s.failed = true;
        s.failure = e.what();
      } catch (...) {
        s.failed = true;
        s.failure = "an exception of unknown type";
      }
      if (!s.cancel.load()) tasks->PostFromWorker([this, serial] { WorkerPassEnded(serial); });
    });
  } catch (const std::system_error&) {
    LetGoOfCopies(s);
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
  LetGoOfCopies(s);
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
  const bool sameExtras = SameFillsAndPictures(s, *drawing_, FPrintKaiten);
  LetGoOfCopies(s);
  // A pass that threw is said once, so that a fault in the pass is seen; a fault that repeats at
  // every pass does not fill the log.
  if (s.failed && !std::exchange(s.failureSaid, true))
    std::fprintf(stderr, "kelvo: a pass drawn on a worker thread failed (%s); the canvas's thread draws the view\n",
                 s.failure.c_str());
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
  if (s.changed || !sameExtras || !(LookOf(*this) == s.look)) {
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
  // As a whole pass ends: the new picture, kept for a pan when plain, the running command's kept
  // previews and the note put back.
  std::swap(image_, s.picture);
  pictureAwaited_ = false;
  passWhole_ = true;
  if (!(s.settings.FDi2D_han && s.settings.FDi2Dsai_han)) {
    const PlainForNow forKeeping(drawSettings, s.smoothAfter);
    KeepPassPicture();
  }
  // An area too far out to paint is told of on the new picture, as a pass drawn here tells it
  // before the previews go back on.
  if (s.fillsTooLarge) {
    NewPictureUnderCanvasNote(*this);
    ShowCanvasMessage(QString::fromUtf16(kFillZoomTooLarge), false);
  }
  // The XOR previews are on their own layer, over whichever picture is shown; the kept ones are
  // drawn on the new picture.
  handlers_.RedrawPreviews(*this, FButonType, false);
  if (!s.fillsTooLarge) PaintCanvasNoteAgain(*this);
  ports_.surface->Repaint();
  // The smoothed picture of a step follows its plain one, from the same display set.
  if (s.smoothAfter && WholePassDraws() && !(WorkerPassDeferrable() && StartWorkerPass(false))) Paint_original(true);
}

}  // namespace kelvo
