// Reading a drawing file for the file dialog's preview: the viewer variants of the readers, which
// change nothing outside the drawing they fill.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"
#include "files/jwc_convert.h"

#include <QString>

namespace kelvo {

// Reads `path` by its extension into `out`, a fresh drawing holding the preview's look and paper.
// Native and JWW files leave out what lies on hidden layers; a JWC file is read through `jwc`, the
// preview's own component, with the main reading rules; a DXF file starts from `out`'s text styles
// and paper. The drawing comment, dimension settings, layer names and texture paths in force stay
// as they were, and no message is shown: a failure comes back with its message (empty for an
// extension no preview reads).
DrawingFileResult ReadPreviewDrawing(const QString& path, Drawing& out, TjwData& jwc);

}  // namespace kelvo
