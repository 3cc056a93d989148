// The copy buffer on the canvas: the XOR preview loop with its cursor checks and exact erase, and
// the painted result on the plain or the antialiased context.
#include "canvas/cad_box.h"
#include "canvas/preview_layer.h"

#include "render/copy_buffer_drawing.h"
#include "render/shared_pass.h"
#include "store/copy_placement.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kelvo {

namespace {

// The preview checks the cursor before every fourth record (before every record of a buffer of
// at most this many).
constexpr int kCheckEvery = 4;

}  // namespace

// The preview's draw shared among threads (see SharedPass): XOR changes do not depend on the
// order they are made in, so each run's picture is XORed onto the image. Sakuga_Kazu, the layout
// engine's last text frame and the pen end as the one-thread pass leaves them.
static void SharedPreview(TcadBox& box, RenderContext& rc, const CopyPlacement& pl, const CopyRecordStyle& style,
                          size_t count, int threads, const std::function<bool(int64_t)>& goOn) {
  const std::vector<Rdata>& records = box.MyDraw1().FCopydata;
  // A copy of the layout engine per run, marked so that a run that frames no text leaves the
  // caller's as it is.
  std::vector<TMoziViewobj> layouts(static_cast<size_t>(threads), rc.Layout());
  for (TMoziViewobj& l : layouts) l.HenMozikazu = -1;
  std::vector<GdiPen> pens(static_cast<size_t>(threads));
  SharedPass pass;
  pass.count = std::min(count, records.size());
  pass.threads = threads;
  pass.join = LayerJoin::Xor;
  pass.poll = [&](size_t i) { return goOn(int64_t(i)); };
  pass.draw = [&](size_t i) { DrawCopyRecord(rc, pl, records[i], style); };
  pass.drawRun = [&](DeviceContext& own, int run, size_t first, size_t end, const std::function<bool()>& wanted) {
    RenderContext orc(rc.view, rc.settings, rc.pens, own);
    orc.drawing = rc.drawing;
    orc.layout = &layouts[size_t(run)];
    for (size_t i = first; i < end; ++i) {
      if ((i - first) % 64 == 0 && !wanted()) return;
      DrawCopyRecord(orc, pl, records[i], style);
    }
    pens[size_t(run)] = own.pen;
  };
  pass.joined = [&](int run) {
    if (layouts[size_t(run)].HenMozikazu != -1) rc.Layout() = layouts[size_t(run)];
    rc.dc.pen = pens[size_t(run)];
  };
  const size_t stop = RunSharedPass(rc.dc, pass);
  if (style.kind == CopyDrawKind::PreviewDraw) box.Sakuga_Kazu = int32_t(int64_t(stop) - 1);
}

// The result's draw shared among threads: each run draws its records on an image of its own in
// copy mode, laid over the image in run order. The last text frame and the pen end as the
// one-thread pass leaves them; Sakuga_Kazu ends at the last record. The helpers' runs read no
// buttons (as in the shared preview): only the calling thread's run stops a dashed line early when
// both buttons are held.
static void SharedResult(TcadBox& box, RenderContext& rc, const CopyPlacement& pl, const CopyRecordStyle& style,
                         size_t count, int threads) {
  const std::vector<Rdata>& records = box.MyDraw1().FCopydata;
  std::vector<TMoziViewobj> layouts(static_cast<size_t>(threads), rc.Layout());
  for (TMoziViewobj& l : layouts) l.HenMozikazu = -1;
  std::vector<GdiPen> pens(static_cast<size_t>(threads));
  SharedPass pass;
  pass.count = std::min(count, records.size());
  pass.threads = threads;
  pass.join = LayerJoin::Over;
  pass.poll = [](size_t) { return true; };
  pass.draw = [&](size_t i) { DrawCopyRecord(rc, pl, records[i], style); };
  pass.drawRun = [&](DeviceContext& own, int run, size_t first, size_t end, const std::function<bool()>&) {
    RenderContext orc(rc.view, rc.settings, rc.pens, own);
    orc.drawing = rc.drawing;
    orc.layout = &layouts[size_t(run)];
    orc.d2d = rc.d2d;
    for (size_t i = first; i < end; ++i) DrawCopyRecord(orc, pl, records[i], style);
    pens[size_t(run)] = own.pen;
  };
  pass.joined = [&](int run) {
    if (layouts[size_t(run)].HenMozikazu != -1) rc.Layout() = layouts[size_t(run)];
    rc.dc.pen = pens[size_t(run)];
  };
  RunSharedPass(rc.dc, pass);
  box.Sakuga_Kazu = int32_t(int64_t(pass.count) - 1);
}

// One XOR pass over records 0..last; `draw` checks the cursor and the stop keys on the way.
static void PreviewPass(TcadBox& box, int32_t mode, double dx, double dy, double cx, double cy, double kakudo,
                        double sx, double sy, bool draw) {
  Tdrawinp& store = box.MyDraw1();
  const CopyPlacementParams params{mode, dx, dy, cx, cy, kakudo, sx, sy};
  // The base point is the cursor less the offset, as for the result drawing and the commit: with
  // an extra shift in the offset and a scale other than 1, Dstart would show the figure shifted
  // by the shift times (1 - scale) from where the click places it.
  const auto pl = CopyPlacement::Prepare(params, box.SunPo.Zikukaku, box.Dstart, PlacementBase::Cursor);
  if (!pl) return;
  const int64_t count = int64_t(store.FCopydata.size());
  if (count == 0) {
    if (!draw) box.Sakuga_Kazu = 0;
    return;
  }
  box.HH_zikukaku = box.SunPo.Zikukaku;
  const PointerProbe& probe = *box.ports().input;
  const QPoint start = draw ? probe.CursorScreenPos() : QPoint();

  box.pen.mode = PenMode::Xor;
  box.brush.style = BrushStyle::Clear;
  auto dc = PreviewContext(box);
  dc->antialiased = false;
  dc->brush = box.brush;
  const ViewTransform view = box.View();
  RenderContext rc(view, box.drawSettings, box.drawing().pens, *dc);
  rc.drawing = &box.drawing();
  rc.layout = &box.MyMoziView;
  rc.input = &probe;
  CopyRecordStyle style;
  style.kind = draw ? CopyDrawKind::PreviewDraw : CopyDrawKind::PreviewErase;

  dc->BeginDraw();
  if (draw) {
    int counter = 0;
    // The cursor check before record i; false when the preview stops there.
    auto goOn = [&](int64_t) {
      ++counter;
      if (count <= kCheckEvery || counter == kCheckEvery) {
        if (counter == kCheckEvery) counter = 0;
        if (probe.CursorScreenPos() != start || probe.Down(InputKey::MButton) || probe.Down(InputKey::ScrollLock))
          return false;
      }
      return true;
    };
    const int threads = SharedPassThreads(*dc, size_t(count));
    if (threads > 1) {
      SharedPreview(box, rc, *pl, style, size_t(count), threads, goOn);
    } else {
      for (int64_t i = 0; i < count; ++i) {
        box.Sakuga_Kazu = int32_t(i);
        if (!goOn(i)) {
          box.Sakuga_Kazu = int32_t(i - 1);
          break;
        }
        DrawCopyRecord(rc, *pl, store.FCopydata[size_t(i)], style);
      }
    }
  } else {
    const int64_t last = std::min<int64_t>(box.Sakuga_Kazu, count - 1);
    const int threads = last >= 0 ? SharedPassThreads(*dc, size_t(last + 1)) : 1;
    if (threads > 1)
      SharedPreview(box, rc, *pl, style, size_t(last + 1), threads, [](int64_t) { return true; });
    else
      for (int64_t i = 0; i <= last; ++i) DrawCopyRecord(rc, *pl, store.FCopydata[size_t(i)], style);
  }
  dc->EndDraw();
  if (rc.dai_kaisu == 0) box.dai_kaisu = box.sai_kaisu = 0;
  box.pen = dc->pen;
  box.pen.mode = PenMode::Copy;
  box.ports().surface->Repaint();
}

void TcadBox::CopyPreviewDraw(int32_t mode, uint8_t, double dx, double dy, double cx, double cy, double kakudo,
                              double sx, double sy) {
  PreviewPass(*this, mode, dx, dy, cx, cy, kakudo, sx, sy, true);
}

void TcadBox::CopyPreviewErase(int32_t mode, uint8_t, double dx, double dy, double cx, double cy, double kakudo,
                               double sx, double sy) {
  PreviewPass(*this, mode, dx, dy, cx, cy, kakudo, sx, sy, false);
}

void TcadBox::CopyResultDraw(int32_t mode, uint8_t colourKind, double dx, double dy, double cx, double cy,
                             double kakudo, double sx, double sy, int32_t outline) {
  Tdrawinp& store = MyDraw1();
  const CopyPlacementParams params{mode, dx, dy, cx, cy, kakudo, sx, sy};
  const auto pl = CopyPlacement::Prepare(params, SunPo.Zikukaku, Dstart, PlacementBase::Cursor);
  if (!pl) return;
  HH_zikukaku = SunPo.Zikukaku;
  const bool smooth = drawSettings.FDi2D_han;
  if (!smooth) {
    pen.mode = PenMode::Copy;
    brush.style = BrushStyle::Clear;
  }
  if (store.FCopydata.empty()) return;
  pen.mode = PenMode::Copy;
  auto dc = Context();
  dc->brush = brush;
  const ViewTransform view = View();
  RenderContext rc(view, drawSettings, drawing_->pens, *dc);
  rc.drawing = drawing_.get();
  rc.layout = &MyMoziView;
  rc.input = ports_.input;
  rc.d2d = smooth;
  dc->antialiased = smooth && drawSettings.FDi2Dsai_han;
  CopyRecordStyle style;
  style.kind = CopyDrawKind::Result;
  style.colourKind = colourKind;
  style.Pen_colsyu = SunPo.Pen_colsyu;
  style.FPencol = FPencol;
  style.FPentyp = FPentyp;
  style.outline = outline;
  dc->BeginDraw();
  try {
    const size_t count = store.FCopydata.size();
    // The plain context stores pixels in copy mode whatever lies below, so a long buffer is drawn
    // in runs on threads of their own and laid over the image in order (the picture of one
    // thread). Antialiased figures blend with what lies below them: those stay on one thread.
    const int threads = dc->antialiased ? 1 : SharedPassThreads(*dc, count);
    if (threads > 1) {
      SharedResult(*this, rc, *pl, style, count, threads);
    } else {
      for (size_t i = 0; i < count; ++i) {
        Sakuga_Kazu = int32_t(i);
        DrawCopyRecord(rc, *pl, store.FCopydata[i], style);
      }
    }
  } catch (...) {
    dc->EndDraw();
    throw;
  }
  dc->EndDraw();
  if (rc.dai_kaisu == 0) dai_kaisu = sai_kaisu = 0;
  pen = dc->pen;
  pen.mode = PenMode::Copy;
  ports_.surface->Repaint();
}

}  // namespace kelvo
