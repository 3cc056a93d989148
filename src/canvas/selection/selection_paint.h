// Redrawing single elements in place for the selection commands: in the selection colour or in
// their own colours, on the canvas's retained image (plain or antialiased), with the rules that
// leave out elements too small to show.
#pragma once

#include "canvas/cad_box.h"
#include "render/render_context.h"
#include "render/text_draw.h"

#include <memory>

namespace kelvo {

class ElementPainter {
 public:
  explicit ElementPainter(TcadBox& box);
  ~ElementPainter();  // the window repaints what was drawn
  ElementPainter(const ElementPainter&) = delete;
  ElementPainter& operator=(const ElementPainter&) = delete;

  // In the selection colour (texts in the selection colours, points with code 100).
  void Selected(const Rdata& d, TextOp textOp = TextOp::Mozi);
  // In the element's own pen colour (texts in their style's colours, points in their pen colour).
  void Own(const Rdata& d, TextOp textOp = TextOp::Mozi);
  // As Own, with lines and arcs in the given colour (texts and points keep their own colours).
  void OwnWithLineColour(const Rdata& d, uint32_t lineColour, TextOp textOp);
  // A text not in the store: the string drawn on the text's base line in its style's colours,
  // in the current text style of the draw settings.
  void FreeText(const Rdata& d, const QString& str);
  // The outline painted over in the background colour with a pen of the width, in line type 1.
  void PaintOut(const Rdata& d, int32_t width);

 private:
  void Draw(const Rdata& d, uint32_t colour, uint8_t pointCode, uint8_t textMode, TextOp textOp, int32_t width,
            uint8_t typ);
  TcadBox& box_;
  ViewTransform view_;
  std::unique_ptr<DeviceContext> dc_;
  std::unique_ptr<RenderContext> rc_;
  bool drawn_ = false;
};

// The redraw rules of the range commands: a line shorter than 0.8 on the screen below zoom 1.2
// (unless its tag word is 64 or more), every point below zoom 0.2, and a circle or arc under 0.4
// on the screen that lies in the view are marked without being redrawn.
bool TooSmallToRedraw(const TcadBox& box, const Rdata& d);

}  // namespace kelvo
