// The full redraw of a drawing onto a device context: the screen canvas, the printer and the
// thumbnails all draw through it.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"

namespace kelvo {

// Draws the whole drawing as the view shows it.
void RedrawDrawing(const Drawing& drawing, const ViewTransform& view, const DrawSettings& settings,
                   DeviceContext& dc);

}  // namespace kelvo
