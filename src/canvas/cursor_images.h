// The canvas's own cursor images: for each cursor number of the command cursors, cross hairs (or a
// small arrow for the plain variants used while the cross-line guide is always on) with a mark of
// the running command beside the hot spot.
#pragma once

#include <QCursor>
#include <QString>

namespace kelvo {

// The mark drawn beside the hot spot of cursor `number` (1..55); empty for the standard pointer
// (0, 4) and numbers without a cursor of their own.
QString CursorMark(int number);
// Whether cursor `number` is a plain variant: an arrow with its mark, no cross hairs.
bool PlainCursor(int number);
// The cursor of `number`: the standard arrow for 0, 4 and unknown numbers, otherwise a drawn cursor.
QCursor CommandCursor(int number);

}  // namespace kelvo
