// Single-element redraw of the selection commands.
#include "canvas/selection/selection_paint.h"

#include "canvas/selection/range_quad.h"
#include "geometry/point_angle.h"
#include "render/arcs.h"
#include "render/line_types.h"
#include "render/point_marks.h"

namespace kelvo {

// Draws single elements on the canvas image through a context that lives as long as the painter.
// Selected, Own, OwnWithLineColour and PaintOut choose colours and codes and meet in Draw, while
// FreeText draws its text directly. Either way drawn_ is set, and the destructor then asks for one
// repaint, so a loop should share one painter. TooSmallToRedraw is for callers to ask first; the
// painter does not apply it.
ElementPainter::ElementPainter(TcadBox& box) : box_(box), view_(box.View()) {
  dc_ = box.Context();
  rc_ = std::make_unique<RenderContext>(view_, box.drawSettings, box.drawing().pens, *dc_);
  rc_->d2d = box.drawSettings.FDi2D_han;
  // The antialiased context smooths per primitive only while its antialias switch is on.
  dc_->antialiased = rc_->d2d && box.drawSettings.FDi2Dsai_han;
  if (box.contextLog) {
    GdiCall call;
    call.name = QStringLiteral("Antialias");
    call.args = {dc_->antialiased ? 1.0 : 0.0};
    box.contextLog->push_back(std::move(call));
  }
  rc_->drawing = &box.drawing();
  rc_->layout = &box.MyMoziView;
}

ElementPainter::~ElementPainter() {
  // The render context was built on *dc_, so it is released before the device context.
  rc_.reset();
  dc_.reset();
  if (drawn_) box_.ports().surface->Repaint();
}

void ElementPainter::Selected(const Rdata& d, TextOp textOp) {
  Draw(d, box_.drawSettings.FSentakucol, kColorSelected, kTextSelected, textOp, 1, d.typ);
}

void ElementPainter::Own(const Rdata& d, TextOp textOp) {
  // A colour number outside the pen table falls back to pen 0 instead of reading past its end.
  OwnWithLineColour(d, box_.Pen_color()[d.col < kPens ? d.col : 0], textOp);
}

void ElementPainter::OwnWithLineColour(const Rdata& d, uint32_t lineColour, TextOp textOp) {
  Draw(d, lineColour, d.col, kTextStyleColor, textOp, 1, d.typ);
}

void ElementPainter::FreeText(const Rdata& d, const QString& str) {
  if (box_.image().isNull()) return;
  TextDrawArgs a = TextArgsOf(d, kTextStyleColor);
  a.str = str;
  DrawText(*rc_, TextOp::Mozi2, a);
  drawn_ = true;
}

void ElementPainter::PaintOut(const Rdata& d, int32_t width) {
  Draw(d, box_.drawSettings.Color, kColorBackground, kTextBackground, TextOp::MoziUnclipped, width, 1);
}

void ElementPainter::Draw(const Rdata& d, uint32_t colour, uint8_t pointCode, uint8_t textMode, TextOp textOp,
                          int32_t width, uint8_t typ) {
  // Without an image nothing is drawn and drawn_ stays false, so no repaint follows.
  if (box_.image().isNull()) return;
  dc_->pen.style = PenStyle::Solid;
  dc_->pen.mode = PenMode::Copy;
  dc_->pen.width = width;
  dc_->pen.color = colour;
  switch (d.ztyp) {
    case DrSen: SenTos(*rc_, d.x1, d.y1, d.x2, d.y2, typ); break;
    case Dren: Arcd(*rc_, ArcFigure{d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki}, typ); break;
    case DrTen:
      DrawPointMark(*rc_, d.tx1, d.ty1, pointCode, rc_->d2d ? PointMarkForm::D2D : PointMarkForm::Tend);
      break;
    case DrMozi:
      DrawText(*rc_, textOp, TextArgsOf(d, textMode));
      break;
    // Other kinds leave before drawn_ is set.
    default: return;
  }
  drawn_ = true;
}

bool TooSmallToRedraw(const TcadBox& box, const Rdata& d) {
  const double z = box.Fbairitu;
  switch (d.ztyp) {
    // At zoom 1 a line of length 0.5 is left undrawn; at zoom 1.5 it is drawn whatever its length.
    case DrSen: return z < 1.2 && PointDistance(d.x1, d.y1, d.x2, d.y2) * z <= 0.8 && d.sflg2 < 64;
    case DrTen: return z < 0.2;
    // With r 3 and zoom 0.1 the size is 0.3, and SkipSmallArcRedraw then decides against the view.
    case Dren: return d.r * z < 0.4 && SkipSmallArcRedraw(d, box.left_x, box.left_y, box.Right_x, box.Right_y);
    default: return false;
  }
}

}  // namespace kelvo
