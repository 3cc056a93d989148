// The drawing as a vector picture: the view copy (what the view shows, drawn with the screen
// primitives) and the print range copy (the frame's contents as the printing pass prints them),
// each drawn on whatever device context the caller gives, a metafile canvas in the program.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "print/print_pass.h"
#include "render/draw_settings.h"
#include "render/render_context.h"
#include "render/view_transform.h"
#include "text/text_layout.h"

#include <functional>

namespace kelvo {

// What the view copy takes beside the drawing: the picture and fill painters (unset: nothing
// painted) and the text layout engine (its own when null).
struct ViewCopyOptions {
  std::function<void(DeviceContext&)> pictures;
  std::function<void(RenderContext&)> fills;  // the fills at screen resolution for a metafile
  TMoziViewobj* layout = nullptr;
};

// Draws the display set from its last entry to its first, elements of editable layers only,
// each line, rectangle, text, arc and point in its screen pen's colour (pure white turned black)
// or, with `_han`, black; pictures before the fills or after the elements as the settings say.
void DrawitMeta(const Drawing& drawing, const TRsakuga& displaySet, const ViewTransform& view,
                const DrawSettings& settings, DeviceContext& dc, bool _han, const ViewCopyOptions& options = {});

// The printing pass of part bun_No with the metafile copy's rules (every pen at its own width,
// rectangles drawn, texts through MoziPrint2).
void DrawitMeta2(const Drawing& drawing, const PrintMapping& map, DeviceContext& dc, uint8_t bun_No,
                 PrintPassOptions options = {});

}  // namespace kelvo
