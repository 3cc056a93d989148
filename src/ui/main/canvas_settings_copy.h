// Copying the canvas settings of the settings file into a canvas and reading them back, with the
// pairs of fields listed once for both directions.
#pragma once

#include "canvas/cad_box.h"
#include "settings/canvas_settings.h"

namespace kelvo {

// The settings into the canvas: its drawing's pens, styles, fills, paper and scales, its draw
// settings and its own fields.
void CopyCanvasSettingsInto(const CanvasSettings& from, TcadBox& canvas);
// The canvas's current values back into the settings (what the settings file saves on shutdown).
void CopyCanvasSettingsFrom(TcadBox& canvas, CanvasSettings& to);

}  // namespace kelvo
