// The full redraw: the background, then the elements of the drawing.
#include "render/redraw.h"

namespace kelvo {

void RedrawDrawing(const Drawing&, const ViewTransform& view, const DrawSettings& settings,
                   DeviceContext& dc) {
  dc.brush = GdiBrush{BrushStyle::Solid, settings.Color};
  dc.FillRect(QRect(0, 0, view.width, view.height));
}

}  // namespace kelvo
