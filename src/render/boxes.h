// Rectangles from two world points: the device rectangle when it can be seen, frames of four
// typed lines (axis-parallel, turned about a corner, spanned by a diagonal at an angle) and the
// print-range frame with the further sheets of its layout.
#pragma once

#include "render/render_context.h"

#include <cstdint>

namespace kelvo {

// The print layout the print-range frame shows.
struct PrintFrameLayout {
  uint8_t print_htyp = 0;   // 1 two sheets, 2 four sheets, 3 a grid
  bool PrintKaiten = false; // rotated print
  int32_t paki_x = 0, paki_y = 0;      // gaps between sheets, world millimetres
  int32_t pr_mai_x = 1, pr_mai_y = 1;  // sheets across and down for layout 3
};

// The device rectangle of the two corners with the current pen and brush, only when it touches
// the view (Rectangled), or always (Rectangled2).
void Rectangled(RenderContext& rc, double X1, double Y1, double X2, double Y2);
void Rectangled2(RenderContext& rc, double X1, double Y1, double X2, double Y2);
// Four typed lines along the axes (BoxSenTos3; BoxSenTos3d on the antialiased context).
void BoxSenTos3(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ);
// The box turned by kakudo about its first corner, each side tested, clipped and drawn.
void BoxSenTod(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ);
// The box with the diagonal P1-P2 and sides along the axes turned by kakudo (BoxSenTod2 with the
// current pen type, BoxSenTod4a with type 1).
void BoxSenTod2(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ);
// The print frame: the first sheet as BoxSenTod2 and, when printyo is 1, the further sheets of
// the layout (BoxSenTod3; BoxSenTod32d on the antialiased context).
void BoxSenTod3(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ,
                int printyo, const PrintFrameLayout& layout);

}  // namespace kelvo
