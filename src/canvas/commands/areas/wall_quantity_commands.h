// The wall quantity and its sister aggregations on the canvas: the aggregation engine runs on the
// selection (or on a list a dialog hands in); labels and points go straight into the drawing as
// one undo step, a table goes into the copy buffer for the caller's placing state.
#pragma once

#include "canvas/cad_box.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// The most selected elements one run takes.
inline constexpr int kMaxAggregatedElements = 2000;
inline constexpr char16_t kAggregationEllipseMessage[] =
    u"楕円データーは計算ができません！\r\n\r\n楕円データーを非選択して再計算をしてください。";
inline constexpr char16_t kAggregationTooManyMessage[] =
    u"計算不可能！\r\n\r\n選択線ﾃﾞ-ﾀ-総数を2000以下に変更してください。";

// Runs the aggregation of kind _type on the selection (elements with flg 1 on editable layers).
// False, with the selection cancelled, when nothing is selected, an ellipse is among it or more
// than 2000 elements are; false at once for an empty drawing. Otherwise true: the labels (and
// points) are written as a new undo step when there are any, and a table is appended to the
// copy buffer with its strings in FDDStrList, ready for placing at the origin.
bool Kaberyou_Hozon(TcadBox& box, uint8_t _type);
// Builds the table of kind _type (4 table columns, 5 bulk text) from the list into the copy
// buffer; always true.
bool KaberyouHyou_Hozon(TcadBox& box, uint8_t _type, const QStringList& _StrList);
// Shows one result text at once (not a stored element) in the current pen colour.
void DrawResultText(TcadBox& box, const QString& text, double x1, double y1, double x2, double y2, double angle);

}  // namespace kelvo
