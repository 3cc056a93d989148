// The canvas's side of the external programs: the undo step an external transform's answer
// opens (with the selection deleted when asked), and the environment header handed to an
// external program.
#pragma once

#include <QStringList>

#include <cstdint>

namespace kelvo {

class TcadBox;

// Starts a new undo step; when Del_Han is not 0 deletes every selected element of the editable
// layers into it; when the pick kind FGkasen is not 0 erases the pick chain.
void GaibuHani_kakutei(TcadBox& box, uint8_t Del_Han);

// Appends the 20 lines of the environment header ("read_begin" .. "read_end": group scales,
// sizes of text styles 1..10, write group and layer, pen colour, line type, text style).
void Gaibuclip_read(TcadBox& box, QStringList& list);

}  // namespace kelvo
