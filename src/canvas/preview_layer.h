// The preview layer: what a command shows while it works, drawn in XOR on a layer of its own that
// the paint event shows over the drawing's picture, so that no redraw of the picture touches it.
#pragma once

#include "platform/gui/gdi.h"
#include "render/render_context.h"

#include <QImage>

#include <functional>
#include <memory>

namespace kelvo {

class TcadBox;

// What a command shows while it works (rubber lines, marks, frames, read points, guides, the copy
// buffer's outline, the cross-line guide) is drawn in XOR or NOT-XOR on a layer of the canvas's
// size, never into the picture: the paint event shows the picture with the layer XORed over it, so
// that the figures look as XOR drawn on the picture does and drawing one again takes it away, and
// a redraw of the picture (a pass swapped in, an area, an expose, a dialog over the canvas) leaves
// them as they are. The layer starts black, which changes nothing beneath it.

// A device context on the preview layer with the canvas pen.
std::unique_ptr<DeviceContext> PreviewContext(TcadBox& box);
// A device context with the canvas pen: on the preview layer while the pen XORs, else on the
// picture (a figure drawn in copy mode belongs to the picture).
std::unique_ptr<DeviceContext> PenContext(TcadBox& box);
// Runs `draw` on a render context with the canvas pen and brush on the picture, whatever the
// canvas pen is (a figure the caller draws in copy mode).
void WithPictureContext(TcadBox& box, const std::function<void(RenderContext&)>& draw);

// The layer, or null while nothing was drawn on it since it was emptied (or the canvas's size
// changed since).
const QImage* ShownPreviewLayer(TcadBox& box);
// Empties the layer: nothing of any command, and no cross-line guide, is on the screen any more
// (P_Switch, pm_switch and Ring_Switch say so, and the reads' marks are forgotten). A command
// switch, Esc, the end of a command and the program's redraw do it; the previews a state keeps
// are then drawn again by its rows.
void ClearPreviews(TcadBox& box);
// The canvas as the screen shows it: the picture with the preview layer XORed over it.
QImage ShownImage(TcadBox& box);

}  // namespace kelvo
