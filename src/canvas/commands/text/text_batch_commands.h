// The batch text commands on the selection: rotation, conversions, the replacement list (also on
// a whole drawing), the calculation sheet, the line-by-line edit, upright copies and style counts.
#pragma once

#include "canvas/cad_box.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

namespace kelvo {

struct Rmoziko;

// The message when the edited lines are fewer than the texts they came from.
inline constexpr char16_t kBatchEditLinesMissing[] =
    u"修正後の行数が文字数より少ないため、文字を変更しませんでした。";

// Adds the item as a new text element at the end of the drawing, its string appended to the
// string list, as part of the current undo step.
void ReaddTextItem(Tdrawinp& store, const Rmoziko& m);
// Aligns the selected texts by the command settings' alignment fields; one undo step. Nothing when
// the drawing has no elements.
void MoziSeiretuKei(TcadBox& box);
// Turns the selected texts by the panels' rotation mode; one undo step.
void MoziKaitenSeiri(TcadBox& box);
// Converts the selected texts (width, direction, size, value, blanks, reversal); one undo step.
void HankZenSeiri(TcadBox& box, uint8_t _ZenHan, int32_t _ketano, int32_t _kiritype, const QString& _siki,
                  int32_t _mkiten, int32_t _mozi_han);
// Applies the replacement list to the selected texts; a text replaced by nothing is deleted.
void MoziikatuHenkanSeiri(TcadBox& box, const QStringList& _Memostr);
// Applies the replacement list to every text of the drawing in place, without undo or redraw;
// returns how many texts changed.
int32_t file_Moziihenkan(TcadBox& box, const QStringList& _Memostr);
// Evaluates the selected texts, top to bottom, as a calculation sheet; one undo step.
void progMozi_keisanSeiri(TcadBox& box, int32_t _ketesu, int32_t _marume);
// Reads the selected texts (with _chk only those beginning with "*" or holding "*[" before their
// first ":") top to bottom into the lines; true when there are lines.
bool Mozi_ikkatusyusei_yomu(TcadBox& box, QStringList& _Memostr, bool _chk);
// Writes the edited lines back into the texts the read step took (same selection and filter),
// as part of the step the read opened; an emptied line deletes its text. With fewer lines than
// texts nothing changes and a message says so.
void Mozi_ikkatusyusei_haku(TcadBox& box, const QStringList& _Memostr, bool _chk);
// Turns the copy buffer's texts so that they read upright after placing with SunPo's scale factors.
void copydata_mozikaiten(TcadBox& box);
// Fills the counts of texts per style (index = style number) over the whole drawing.
void MoziKazu(TcadBox& box, std::span<int32_t> _MoziSu);

}  // namespace kelvo
