// The preview layer, and the XOR previews of element arrays (general, in each element's own style,
// and the line-symbol form) and the read-point mark drawn on it with the canvas pen, so that a
// second pass erases them.
#include "canvas/cad_box.h"
#include "canvas/pick_highlights.h"
#include "canvas/preview_layer.h"

#include "geometry/point_angle.h"
#include "render/point_marks.h"
#include "render/shapes.h"
#include "render/text_boxes.h"

namespace kelvo {
namespace {

struct PreviewLayerRecord {
  QImage image;        // the size of the picture; black where nothing is shown
  bool shown = false;  // something was drawn on it since it was emptied
};

PreviewLayerRecord& PreviewLayerOf(TcadBox& box) { return box.KeptRecord<PreviewLayerRecord>(); }

}  // namespace

std::unique_ptr<DeviceContext> PreviewContext(TcadBox& box) {
  PreviewLayerRecord& layer = PreviewLayerOf(box);
  const QSize size = box.image().size();
  if (layer.image.size() != size) {
    // A new size has a new view: what the layer held belongs to the view before.
    layer.image = QImage(size, QImage::Format_RGB32);
    layer.image.fill(Qt::black);
  }
  layer.shown = true;
  auto dc = std::make_unique<DeviceContext>(&layer.image);
  dc->pen = box.pen;
  if (box.contextLog) dc->StartRecording(box.contextLog);
  return dc;
}

std::unique_ptr<DeviceContext> PenContext(TcadBox& box) {
  return box.pen.mode == PenMode::Xor || box.pen.mode == PenMode::NotXor ? PreviewContext(box) : box.Context();
}

namespace {

// Runs `draw` on a render context with the canvas pen and brush on the given context.
void DrawThrough(TcadBox& box, std::unique_ptr<DeviceContext> dc, const std::function<void(RenderContext&)>& draw) {
  dc->brush = box.brush;
  const ViewTransform view = box.View();
  RenderContext rc(view, box.drawSettings, box.drawing().pens, *dc);
  rc.drawing = &box.drawing();
  rc.input = box.ports().input;
  draw(rc);
  dc.reset();
  box.ports().surface->Repaint();
}

}  // namespace

void WithPictureContext(TcadBox& box, const std::function<void(RenderContext&)>& draw) {
  DrawThrough(box, box.Context(), draw);
}

const QImage* ShownPreviewLayer(TcadBox& box) {
  const PreviewLayerRecord& layer = PreviewLayerOf(box);
  return layer.shown && layer.image.size() == box.image().size() ? &layer.image : nullptr;
}

void ClearPreviews(TcadBox& box) {
  PreviewLayerRecord& layer = PreviewLayerOf(box);
  if (layer.shown) {
    layer.image.fill(Qt::black);
    layer.shown = false;
    box.ports().surface->Repaint();
  }
  ForgetHitMarks(box);
  box.P_Switch = true;
  box.pm_switch = true;
  box.Ring_Switch = true;
}

QImage ShownImage(TcadBox& box) {
  const QImage* layer = ShownPreviewLayer(box);
  if (!layer) return box.image();
  QImage shown = box.image().copy();
  for (int y = 0; y < shown.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(shown.scanLine(y));
    const auto* over = reinterpret_cast<const uint32_t*>(layer->constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) row[x] = 0xFF000000u | ((row[x] ^ over[x]) & 0x00FFFFFFu);
  }
  return shown;
}

namespace {

enum class PreviewForm { General, Styled, Member };

// Screen sizes below which a figure is too small to see (screen millimetres).
constexpr double kMinLine = 0.8;
constexpr double kMinRadius = 0.4;
constexpr double kMinPointScale = 0.2;
// The button state is read once every this many elements.
constexpr int kStopTestEvery = 20;

}  // namespace

void TcadBox::WithRenderContext(const std::function<void(RenderContext&)>& draw) {
  DrawThrough(*this, PenContext(*this), draw);
}

void TcadBox::Tend(double x, double y, uint8_t colourCode) {
  WithRenderContext([&](RenderContext& rc) { DrawPointMark(rc, x, y, colourCode, PointMarkForm::Tend); });
}

// One preview pass; `reference` is read by the member form only.
static void Preview(TcadBox& box, std::span<const Rdata> elements, uint8_t typ, uint8_t mode, PreviewForm form,
                    const Rdata* reference) {
  const double scale = box.Fbairitu;
  const auto penColourOf = [&box](uint8_t col) {
    const uint8_t c = col != 0 ? col : box.FPencol;
    return box.XorColor(box.Pen_color()[c]);
  };
  const auto ownType = [&](const Rdata& d) -> uint8_t {
    if (form == PreviewForm::General) return static_cast<uint8_t>(typ + 100);
    return static_cast<uint8_t>((d.typ != 0 ? d.typ : typ) + 100);
  };
  int counter = 0;
  bool firstMemberLine = true;
  for (const Rdata& d : elements) {
    if (form != PreviewForm::Member) {
      if (counter == kStopTestEvery) {
        counter = 0;
        const uint16_t held = box.ports().input->ButtonsDown();
        if ((held & ssLeft) && (held & ssRight)) return;
      }
      ++counter;
    }
    switch (d.ztyp) {
      case DrSen: {
        if (PointDistance(d.x1, d.y1, d.x2, d.y2) * scale < kMinLine) break;
        if (form == PreviewForm::Styled) box.pen.color = penColourOf(d.col);
        double sx = d.x1, sy = d.y1;
        if (form == PreviewForm::Member && d.typ == 0 && d.col == 11 && reference) {
          sx = firstMemberLine ? reference->x1 : reference->x2;
          sy = firstMemberLine ? reference->y1 : reference->y2;
          firstMemberLine = false;
        }
        if (box.figures.SenTos) box.figures.SenTos(box, sx, sy, d.x2, d.y2, ownType(d));
        break;
      }
      case Dren: {
        if (d.r * scale < kMinRadius) break;
        if (form == PreviewForm::Styled && d.typ != 0) box.pen.color = penColourOf(d.col);
        if (box.figures.Arcd2)
          box.figures.Arcd2(box, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki,
                            d.typ != 0 ? d.typ : typ);
        break;
      }
      case DrMozi: {
        if (PointDistance(d.mx1, d.my1, d.mx2, d.my2) * scale < kMinLine) break;
        const WorldBox view{box.left_x, box.left_y, box.Right_x, box.Right_y};
        if (!SegmentMeetsBox(view, d.mx1, d.my1, d.mx2, d.my2)) break;
        const Rmoziretu2& style = box.FMyMoziRetu()[d.no < kTextStyles ? d.no : 0];
        if (form == PreviewForm::Styled) box.pen.color = box.XorColor(style.col);
        const double h = style.takasa * 0.1;
        box.WithRenderContext([&](RenderContext& rc) {
          Sikakud(rc, d.mx1, d.my1, d.mx2, d.my2, h, d.kakudo, d.y_t);
        });
        break;
      }
      case DrTen: {
        if (scale < kMinPointScale) break;
        if (form == PreviewForm::Member) {
          box.Tend(d.tx1, d.ty1, d.col);
          break;
        }
        const uint8_t code = mode == 1 ? kColorBackground : (d.col != 0 ? d.col : box.FPencol);
        box.Tend(d.tx1, d.ty1, code);
        box.pen.color = box.XorColor(box.drawSettings.FSentakucol2);
        break;
      }
      default:
        break;
    }
  }
}

void TcadBox::PreviewElements(std::span<const Rdata> elements, uint8_t typ, uint8_t mode) {
  Preview(*this, elements, typ, mode, PreviewForm::General, nullptr);
}

void TcadBox::PreviewElementsStyled(std::span<const Rdata> elements, uint8_t typ, uint8_t mode) {
  Preview(*this, elements, typ, mode, PreviewForm::Styled, nullptr);
}

void TcadBox::PreviewMemberElements(std::span<const Rdata> elements, uint8_t typ, const Rdata& reference) {
  Preview(*this, elements, typ, 0, PreviewForm::Member, &reference);
}

void TcadBox::MarkHitPoint(int kind, double x, double y) {
  // Marks are not erased when the next one is drawn: callers take a mark away by drawing it again,
  // and the end of the command takes the rest off with its picks' highlights.
  const bool snapped = kind == 0 || kind == 3, constructed = kind == 1 || kind == 2;
  if ((snapped || constructed) && Fbairitu > 0) {
    const HitMarkFigure mark{x, y, 1.1 / Fbairitu, drawSettings.Color ^ (snapped ? 0xFFFFu : 0xFFu)};
    DrawHitMark(*this, mark);
    NoteHitMark(*this, mark);
  }
  _MaeEnHitTyp = static_cast<uint8_t>(kind);
  pen.mode = PenMode::Copy;
  _ptx = x;
  _pty = y;
}

}  // namespace kelvo
