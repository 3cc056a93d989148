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

// The item of a text element with its string, field by field (the element's no is the style).
inline Rmoziko TextItemOf(const Rdata& d, const QString& str) {
  Rmoziko m;
  m.mx1 = d.mx1, m.my1 = d.my1, m.mx2 = d.mx2, m.my2 = d.my2;
  m.kakudo = d.kakudo;
  m.No = d.no;
  m.typ = d.typ, m.col = d.col, m.glp = d.glp, m.lay = d.lay;
  m.flg = d.flg, m.Pflg = d.Pflg;
  m.UndoTyp = d.UndoTyp;
  m.y_t = d.y_t;
  m.mflg1 = d.mflg1;
  m.str = str;
  return m;
}

// A text element of the item, its string at index s; every other field 0.
inline Rdata TextElementOf(const Rmoziko& m, int32_t s) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = m.mx1, d.my1 = m.my1, d.mx2 = m.mx2, d.my2 = m.my2;
  d.kakudo = m.kakudo;
  d.no = m.No;
  d.typ = m.typ, d.col = m.col, d.glp = m.glp, d.lay = m.lay;
  d.flg = m.flg, d.Pflg = m.Pflg;
  d.UndoTyp = m.UndoTyp;
  d.y_t = m.y_t;
  d.mflg1 = m.mflg1;
  d.s = s;
  return d;
}

}  // namespace kelvo
