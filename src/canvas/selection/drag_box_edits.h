// Edits in a dragged box: erase of the lines and points inside it (outside pieces kept), and the
// envelope of the lines in it or in a rectangle just placed, each with its undo step.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// The message when more lines meet the envelope than it takes.
inline constexpr char16_t kEnvelopeTooMany[] = u"ﾃﾞ-ﾀ-が多すぎます。再選択してください";
// The envelope's limits on the lines handed to the engine.
inline constexpr int32_t kEnvelopeInBoxLimit = 50;
inline constexpr int32_t kEnvelopeInRotatedBoxLimit = 100;

// Erases, as one undo step, the lines and points of editable layers in view inside the range of
// the corners (X1, Y1), (X2, Y2) turned by Angle; a line crossing the border keeps its outside
// pieces. Lines of another type than 1 take part only with Mode 1 or FHorakuHanDel; lines tagged
// 0x9000 never. The pieces are gathered in a list of the call's own, so the copy buffer (an
// interrupted copy's figure) is left alone. A range without width or height changes nothing.
void EraseInsideDragBox(TcadBox& box, uint8_t Mode, double X1, double Y1, double X2, double Y2, double Angle);

// Replaces the lines of editable layers in view that reach into the range by the envelope of
// them, as one undo step. Mode 1 or FHorakuHan takes lines of every type, else type 1 only. More
// than 50 lines: the message and no change. The work marks (Pflg 20) never outlive the call.
void EnvelopeInBox(TcadBox& box, uint8_t Mode, double X1, double Y1, double X2, double Y2, double Angle);

// The envelope after a rectangle was placed: the lines of the current pen colour and line type
// that reach into the axis-parallel box around the rectangle (first corner (X1, Y1), opposite
// corner before turning (X2, Y2), turned by Angle about the first), widened by 0.001. It joins
// the rectangle's undo step. More than 100 lines: the message and no change.
void EnvelopeInRotatedBox(TcadBox& box, double X1, double Y1, double X2, double Y2, double Angle);

}  // namespace kelvo
