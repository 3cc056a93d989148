// The full redraw of a drawing onto a device context (the screen canvas, the printer and the
// thumbnails all draw through it) and the redraw of the newest elements of the display set.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/boxes.h"
#include "render/draw_settings.h"
#include "render/render_context.h"
#include "render/view_transform.h"

#include <functional>
#include <vector>

namespace kelvo {

// The print-range frame the print-range command keeps on the screen after its first click.
struct PrintRangeFrame {
  double Pleft_x = 0, Pleft_y = 0, PRight_x = 0, PRight_y = 0;  // corners
  double pri_kakudo = 0;                                         // print angle
  PrintFrameLayout layout;
};

// The dimension command's construction lines; the redraw extends them across the view and
// writes the ends back. step 1 shows Sun_sen1, steps 2 and 3 both.
struct DimensionPreview {
  int step = 0;
  TpointDblDbl Sun_sen1{}, Sun_sen2{};
};

// What the redraw draws beside the elements, and where the user's input comes from.
struct RedrawOptions {
  bool waku_han2 = false;                    // keep the background (true) or clear it first
  const InputProbe* input = nullptr;         // the mouse and key state (none held when null)
  const TRsakuga* displaySet = nullptr;      // the display set; the window query runs when null
  // The records the display set indexes when they are not the drawing's own (only with a display
  // set), drawn with the drawing's pens, styles, strings and layer states (a thumbnail shows its
  // source's records this way).
  const std::vector<Rdata>* records = nullptr;
  bool selectionMarks = true;                // false: every element is drawn as unselected
  // Level texts on the plain context are set from their remembered pixels (see
  // DeviceContext::cacheGlyphs), with the same result; false paints every text afresh (for
  // comparing the two). The context's own setting is left as it was.
  bool rememberGlyphs = true;
  const std::vector<Rdata>* gridLines = nullptr;  // the grid lines of the view (kind DrSen, flg 0/1)
  const PrintRangeFrame* printFrame = nullptr;
  DimensionPreview* dimension = nullptr;
  TMoziViewobj* layout = nullptr;            // the layout engine of the redraw's texts
  // The pictures (on the plain context) and the colour fills (pass 0: plain context; 1: the
  // plain part before the antialiased batch, returning whether it ran; 2: the antialiased batch,
  // given the result of pass 1).
  std::function<void(DeviceContext&)> pictures;
  std::function<bool(RenderContext&, int pass, bool ran)> fills;
};

// Draws the whole drawing as the view shows it. Returns the stopped flag: true when nothing lay
// in the view or the user stopped the drawing (both mouse buttons, the middle button, an arrow
// or page key); false otherwise, also when both buttons were down at the start (nothing drawn).
bool RedrawDrawing(const Drawing& drawing, const ViewTransform& view, const DrawSettings& settings,
                   DeviceContext& dc, const RedrawOptions& options = {});

// Fills the view with the background colour inside a grey frame along its edges (the start of a
// redraw, or of an area redraw within the context's clip).
void ClearBackground(RenderContext& rc);

// The display set of the view: the elements of shown layers (state 1 first, then state 2, each in
// store order) that the window query takes.
TRsakuga WindowDisplaySet(const Tdrawinp& store, const ViewTransform& view);

// Redraws the last count + 1 entries of the display set (all when it is shorter) in the colours
// of the full redraw, without clearing anything and without a stop test.
void RedrawLastElements(const Drawing& drawing, const ViewTransform& view, const DrawSettings& settings,
                        DeviceContext& dc, const TRsakuga& displaySet, int32_t count,
                        TMoziViewobj* layout = nullptr);

}  // namespace kelvo
