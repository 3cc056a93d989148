// Saving the selection as a native shape file through the copy buffer (state dtZukeiHozon): the
// base point, the selection hanging at the cursor by it, and the file written from the drawing.
#pragma once

#include "canvas/cad_box.h"

#include <QString>

namespace kelvo {

// Binds "dtZukeiHozon_MouseDown", "dtZukeiHozon_MouseMove" and "dtZukeiHozon_MouseUp".
void RegisterShapeSaveCommands(HandlerTable& table);

// ZukeiHozonziko: writes the selected elements (flg 1) of editable layers as a ".sk3" shape file,
// relative to the base point (Dstart with `han`, else the point dtZukeiHozon took into Msold2),
// with the write group's scale as the shape's scale; then the command is cancelled, the canvas
// goes to dtTateguHani and is redrawn. Nothing selected, or a file that cannot be written, is
// reported and changes nothing (false).
bool ZukeiHozonziko(TcadBox& box, const QString& Fname, bool han);

// A name chosen in a save dialog of shape files with the extension ".sk3" added when it has none.
QString ShapeFileNameOf(const QString& chosen);

}  // namespace kelvo
