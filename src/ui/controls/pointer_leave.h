// The test by which the small pop-up pickers decide, when the pointer leaves them, whether it
// really left (and they close) or only moved onto one of their own child controls.
#pragma once

#include <QPoint>
#include <QRect>

namespace kelvo {

// Whether `cursor` lies within the window rectangle `window` (whose right and bottom edges are
// x + width and y + height, as the window system counts them) shrunk by the given margins.
inline bool CursorWithin(const QRect& window, QPoint cursor, int left, int top, int right,
                         int bottom) {
  const int R = window.x() + window.width();
  const int B = window.y() + window.height();
  return window.x() + left <= cursor.x() && cursor.x() <= R - right &&
         window.y() + top <= cursor.y() && cursor.y() <= B - bottom;
}

}  // namespace kelvo
