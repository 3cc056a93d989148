// The antialiased pass of a key or wheel step on a thread of its own: started from the display set
// of the plain picture the step shows at once, cancelled by a further step or whole pass, and
// swapped in on the canvas's thread when complete, unless the drawing changed under it.
#include "canvas/smooth_pass.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_note.h"
#include "render/pictures.h"
#include "render/redraw.h"

#include <exception>
#include <system_error>
#include <utility>

namespace kelvo {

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

void DrawSmoothPass(SmoothPass& s) {
  DeviceContext dc(&s.picture);
  dc.pen = s.pen;
  dc.antialiased = true;
  CancelProbe probe(s.cancel);
  RedrawOptions options;
  options.input = &probe;
  options.displaySet = &s.set;
  options.records = &s.records;
  if (s.grid) options.gridLines = &s.gridLines;
  RedrawDrawing(s.drawing, s.view, s.settings, dc, options);
}

bool SameView(const ViewTransform& a, const ViewTransform& b) {
  return a.mm == b.mm && a.Fbairitu == b.Fbairitu && a.left_x == b.left_x && a.left_y == b.left_y &&
         a.Right_x == b.Right_x && a.Right_y == b.Right_y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool TcadBox::SmoothPassPending() const { return smooth_ && smooth_->thread.joinable(); }

bool TcadBox::SmoothPassDeferrable() const {
  const DrawSettings& s = drawSettings;
  if (!(s.FDi2D_han && s.FDi2Dsai_han) || !ports_.tasks->PostsFromWorkers()) return false;
  // The fills and pictures draw through the canvas's own caches and messages.
  if (s.Firo_Check || s.FGra_on || contextLog || contextClip) return false;
  return !PictureInView(drawing_->store, WorldBox{left_x, left_y, Right_x, Right_y});
}

bool TcadBox::StartSmoothPass() {
  if (!smooth_) smooth_ = std::make_unique<SmoothPass>();
  SmoothPass& s = *smooth_;
  const Tdrawinp& store = drawing_->store;
  // The display set's records, copied in its order (a copy costs far less than their drawing).
  const std::vector<Rdata>& all = std::as_const(store.Fdata).view();
  s.records.clear();
  s.records.reserve(store.FSakugaData.size());
  for (const Rsakuga& e : store.FSakugaData)
    if (e.DataBan >= 0 && size_t(e.DataBan) < all.size()) s.records.push_back(all[size_t(e.DataBan)]);
  const size_t had = s.set.size();
  s.set.resize(s.records.size());
  for (size_t i = had; i < s.set.size(); ++i) s.set[i].DataBan = int32_t(i);
  s.drawing.CopyLookFrom(*drawing_);
  s.drawing.FGrupe_Scale = drawing_->FGrupe_Scale;
  s.drawing.store.FRead_Check = store.FRead_Check;
  s.drawing.store.FStrList = store.FStrList;  // shared until either side writes
  s.grid = FGridview != 0;
  if (s.grid) s.gridLines = gridLines;
  s.settings = drawSettings;
  s.view = View();
  s.pen = pen;
  s.look = LookOf(*this);
  if (s.picture.size() != image_.size() || s.picture.format() != image_.format())
    s.picture = QImage(image_.size(), image_.format());
  s.picture.setDotsPerMeterX(image_.dotsPerMeterX());
  s.picture.setDotsPerMeterY(image_.dotsPerMeterY());
  s.picture.setDevicePixelRatio(image_.devicePixelRatio());
  s.cancel.store(false);
  s.failed = false;
  s.serial = ++smoothSerial_;
  TaskRunner* tasks = ports_.tasks;
  try {
    s.thread = std::thread([this, &s, tasks, serial = s.serial] {
      try {
        DrawSmoothPass(s);
      } catch (...) {
        // The plain picture stays; the next whole pass draws the view again.
        s.failed = true;
      }
      if (!s.cancel.load()) tasks->PostFromWorker([this, serial] { SmoothPassEnded(serial); });
    });
  } catch (const std::system_error&) {
    s.drawing.store.FStrList = QStringList();
    return false;  // no thread to be had
  }
  return true;
}

void TcadBox::CancelSmoothPass() {
  if (!SmoothPassPending()) return;
  smooth_->cancel.store(true);
  smooth_->thread.join();
  smooth_->drawing.store.FStrList = QStringList();
}

void TcadBox::SmoothPassEnded(uint64_t serial) {
  if (!SmoothPassPending() || smooth_->serial != serial) return;
  // Delivered inside a canvas event (a dialog's own event loop): the picture waits for its end,
  // where the event's scope swaps it in.
  if (eventDepth_ > 0) {
    smoothEndWaiting_ = true;
    return;
  }
  FinishSmoothPass();
}

void TcadBox::FinishSmoothPass() {
  smoothEndWaiting_ = false;
  if (!SmoothPassPending()) return;
  SmoothPass& s = *smooth_;
  s.thread.join();
  // The canvas's strings are written again without a copy.
  s.drawing.store.FStrList = QStringList();
  if (s.cancel.load() || s.failed || image_.isNull() || !SameView(s.view, View()) || image_.size() != s.picture.size())
    return;
  if (!(LookOf(*this) == s.look)) {
    // The drawing or its look changed while the pass drew (and was drawn in place on the plain
    // picture): the pass starts again from the drawing as it is.
    if (WholePassDraws() && SmoothPassDeferrable()) {
      RebuildDisplaySet();
      if (!StartSmoothPass()) Paint_original(true);
    }
    return;
  }
  // As a whole pass ends: the new picture, the running command's previews and the note put back.
  std::swap(image_, s.picture);
  pm_switch = true;
  PutPreviewsBack();
  PaintCanvasNoteAgain(*this);
  ports_.surface->Repaint();
}

}  // namespace kelvo
