// Element stocks on the clipboard: the copy buffer written as a stock, a stock read back into
// the buffer by an option code and a text-size factor, the text-style choice for incoming texts
// and the stock read again after the write group's scale changed.
#pragma once

#include "canvas/cad_box.h"
#include "store/clipboard_stock.h"

#include <cstdint>

namespace kelvo {

// The five options of a six-digit stock option code.
struct StockOptions {
  int lines = 1;         // lines, arcs, points: 1 keep, 2 colour, 3 line type, 4 both
  int texts = 1;         // texts: 1 sizes first, 3 sizes kept as a suffix, others the drawing's style
  int colour = 0;        // replacement colour 0..9 (pen 1..10)
  int lineType = 0;      // replacement line type 0..9 (type 1..10)
  bool convertScale = true;  // digits 5 and 6 are 00: the stock's group scales become the drawing's
  int designated = 0;    // digits 5 and 6 as a number
};
// Splits the code: 99999 or less (0 and negatives too) means 110000; longer codes use their
// first six digits.
StockOptions StockOptionsOf(int32_t code);

// Clip_Copy: the copy buffer as stock Fstock_no, relative to Dstart, with the angle
// H_kakudo + Zikukaku wrapped once. Nothing happens for an empty buffer.
void Clip_Copy(TcadBox& box);
// Clip_buzai_Copy: the figure the placing state generated last as stock Fstock_no, relative to
// Kold, each element in the current pen and the write group and layer, with the same angle as
// Clip_Copy. Nothing happens without a generated figure.
void Clip_buzai_Copy(TcadBox& box);
// Clip_Get: stock Fstock_no into the emptied copy buffer, adapted by the option code and the
// text-size factor; Dstart (0, 0), the stock's angle and factors. Without a stock the angle and
// factors keep their values and the user is told; an invalid stock leaves the buffer empty.
void Clip_Get(TcadBox& box, double factor, int32_t code);
// Qzzukei_Get: a native shape file (".sk3", ".sk2", ".skt") into the copy buffer, adapted like a
// stock by the option code (digits 5 and 6 not read) and converted from the file's one scale to
// the write group's; the buffer is not emptied and Dstart, the angle and the factors are left
// alone. The colour numbers have no effect. A file that cannot be read, a negative file scale or
// a write-group scale that is no positive number is reported and adds nothing (false); a file
// scale of 0 is taken as the write group's.
bool Qzzukei_Get(TcadBox& box, const QString& SelectFileName, uint8_t Zusitei_col, uint8_t Zuyomi_col,
                 int32_t _Typ);
// Moziichisize_henkan: chooses the drawing's style for one incoming text (mode 1: sizes first).
// `counter` is 0 before the first text of a paste; `designated` has no effect.
void Moziichisize_henkan(Tdrawinp& store, int32_t mode, int32_t designated, double factor, int32_t& counter,
                         const TRmoziretu& source, Rdata& e, TRmoziretu& styles);
// Clip_Scale_hen: after the write group's scale changed while a stock is placed, reads the stock
// again (texts mapped to the drawing's styles) and rescales it from MaeGrupe_Scale; the canvas
// is put into dtCopyTazuMen.
void Clip_Scale_hen(TcadBox& box);

// The stock entry points until the copy and stock panels carry their buttons: the selected
// elements of editable layers become the copy buffer, based at the lower-left corner of their
// extent, and are written as stock Fstock_no (false when nothing is selected); a stock is read
// for placing with the free placement mode in dtCopyTazuMen (false when nothing came in).
bool StockSelection(TcadBox& box);
bool PasteStockForPlacing(TcadBox& box, double factor, int32_t code);

}  // namespace kelvo
