// Reading attributes, texts and the axis angle from an element, and changing the attributes of a
// clicked element or of the whole selection.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// The element under (x, y) (lines, points, arcs and circles, texts by their frame) of an editable
// layer, or with `visible` of any shown layer, copied into SunPo.ZokuSeiData. A text gives its
// style as the current one and carries the current pen in the copy. False when nothing is there.
bool ReadEntityAttributes(TcadBox& box, bool visible, double x, double y);
// The same for texts of editable layers only.
bool ReadEntityAttributes2(TcadBox& box, double x, double y);
// Gives the element under (x, y) the current pen, type, group and layer (a text also the current
// style, re-measured) as one undo step. False when nothing is there.
bool ChangeEntityAttributes(TcadBox& box, double x, double y);
// A line, arc or point under (x, y): left click the current pen colour and type; right click only
// the type (zoku_kobeR 1) or only the colour. One undo step; false when nothing is there.
bool ChangeAttributesByClick(TcadBox& box, bool right, double x, double y);
// Changes every selected element by the attribute-change values of SunPo as one undo step; with
// kakikomiLay_hen they go to the write group and layer, else as SunPo.KakikomiLay says.
void All_ZokuSeiHen(TcadBox& box, bool kakikomiLay_hen);
// Re-measures a changed copy of a text, `t` (a buffer record or, in a change in place, the record
// itself) whose string is `text`, for its (new) style, keeping its start, middle or end as
// SunPo.MoziZokuseiKitenNo says.
void ApplyAttributesToCopy(TcadBox& box, Rdata& t, const QString& text);

// Binds the handlers of the attribute, text and axis-angle reads, the change by click and the
// angle read.
void RegisterReadAndAttributeCommands(TcadBox& box);

}  // namespace kelvo
