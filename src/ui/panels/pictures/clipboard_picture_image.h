// The clipboard's picture as an image, for the panels that show or save it.
#pragma once

#include "platform/gui/clipboard.h"

#include <QImage>

namespace kelvo {

// A bitmap decoded within the picture limits, a metafile (its SVG stand-in) rendered at its own
// size, at most 4096 pixels a side; a null image when neither works.
QImage ClipboardPictureImage(const ClipboardPicture& p);

}  // namespace kelvo
