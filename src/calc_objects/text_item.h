// Rmoziko, one text item of the batch text tools and calculation results: baseline ends, angle,
// style, direction, string and the attributes it carries back into the drawing.
#pragma once

#include "store/element_record.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// A text item: the fields of a text element that the batch tools change or carry.
struct Rmoziko {
  double mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;  // start point and end point of the baseline
  double kakudo = 0;                          // angle, degrees
  uint8_t No = 0;                             // text style 0..60
  uint8_t y_t = 0;                            // 32 vertical, anything else horizontal
  QString str;
  uint8_t typ = 0, col = 0, glp = 0, lay = 0;  // line type, colour, group, layer of the element
  uint8_t flg = 0, Pflg = 0;                   // selection marks of the element
  Blocktype UndoTyp = Btandoku;                // undo kind carried with the element
  uint8_t mflg1 = 0;                           // flag byte of the text
};

}  // namespace kelvo
