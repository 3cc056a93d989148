// The copy buffer on the canvas: the XOR preview loop with its cursor checks and exact erase, and
// the painted result on the plain or the antialiased context.
#include "canvas/cad_box.h"

#include "render/copy_buffer_drawing.h"
#include "store/copy_placement.h"

namespace kelvo {

namespace {

// The preview checks the cursor before every fourth record (before every record of a buffer of
// at most this many).
constexpr int kCheckEvery = 4;

}  // namespace

// One XOR pass over records 0..last; `draw` checks the cursor and the stop keys on the way.
static void PreviewPass(TcadBox& box, int32_t mode, double dx, double dy, double cx, double cy, double kakudo,
                        double sx, double sy, bool draw) {
  Tdrawinp& store = box.MyDraw1();
  const CopyPlacementParams params{mode, dx, dy, cx, cy, kakudo, sx, sy};
  const auto pl = CopyPlacement::Prepare(params, box.SunPo.Zikukaku, box.Dstart, PlacementBase::Dstart);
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
  auto dc = box.Context();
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
    for (int64_t i = 0; i < count; ++i) {
      box.Sakuga_Kazu = int32_t(i);
      ++counter;
      if (count <= kCheckEvery || counter == kCheckEvery) {
        if (counter == kCheckEvery) counter = 0;
        if (probe.CursorScreenPos() != start || probe.Down(InputKey::MButton) || probe.Down(InputKey::ScrollLock)) {
          box.Sakuga_Kazu = int32_t(i - 1);
          break;
        }
      }
      DrawCopyRecord(rc, *pl, store.FCopydata[size_t(i)], style);
    }
  } else {
    const int64_t last = std::min<int64_t>(box.Sakuga_Kazu, count - 1);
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
    for (size_t i = 0; i < store.FCopydata.size(); ++i) {
      Sakuga_Kazu = int32_t(i);
      DrawCopyRecord(rc, *pl, store.FCopydata[i], style);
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
