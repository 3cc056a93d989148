// Reading a text of the drawing back into the text command, replacing a string in the selected
// texts, and the rubber band of the sized-rectangle command.
#pragma once

#include "canvas/cad_box.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// The text of an editable layer in view whose frame holds (X1, Y1); of several, the one with the
// shortest base line (the first in the display set on a tie). `_Mozi` takes its stored string.
// MHan false also picks it: marks and highlights it, notes the part picked in SunPo.kiten_no
// (1 left, 4 centre, 7 right), copies it to SunPo.ZokuSeiData and its index to DelMoziNo; when
// nothing is hit it sets DelMoziNo to -1 and empties `_Mozi`. True when a text was read.
bool Mozi_yomu(TcadBox& box, double X1, double Y1, QString& _Mozi, bool MHan);

// As Mozi_yomu, taking the first text hit in the display set and noting no part; after a pick
// (MHan false) SunPo.Mozi_kazu holds the UTF-16 units before the character under the point.
bool Mozi_yomu2(TcadBox& box, double X1, double Y1, QString& _Mozi, bool MHan);

// The part of a text nearest the point: 1 the middle of its left edge, 4 its centre, 7 the
// middle of its right edge (the lower number on a tie).
uint8_t PickedTextPart(double mx1, double my1, double mx2, double my2, double h, double X, double Y);

// Replaces _Maestr by _atoStr in every selected text as one undo step: case-sensitive when
// _MOkisa, only in texts that are the searched string alone when _TcyuMozi, and with full- and
// half-width forms told apart when _ZenHan (otherwise a changed text is stored in full width).
// Only texts where a replacement happened change; the "##" size suffix is never touched.
void All_MoziHenKan(TcadBox& box, const QString& _Maestr, const QString& _atoStr, bool _MOkisa, bool _TcyuMozi,
                    bool _ZenHan);

// The XOR rubber band of the sized-rectangle command from (Hb_x, Hb_y) to (su_x, su_y) at the
// angle HHkakudo; drawing it twice erases it.
void Box_Saisakuga(TcadBox& box);

}  // namespace kelvo
