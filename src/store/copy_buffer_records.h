// What the copy buffer does to each record it takes and to each record it rescales, for passes
// that take records into the buffer one at a time.
#pragma once

#include "store/element_store.h"

#include <cstdint>
#include <optional>

namespace kelvo {

// A selected element as the copy buffer takes it, shifted by (x, y): a line's markers reset and the
// selection mark cleared; false, for the caller to leave it out, for kinds other than lines, texts,
// arcs and points. A text's string is the caller's to copy. Inline: taken for every record.
inline bool ShiftedForBuffer(Rdata& c, double x, double y) {
  switch (c.ztyp) {
    case DrSen:
      c.x1 += x, c.x2 += x, c.y1 += y, c.y2 += y;
      c.sflg10 = 0;
      c.sflg11 = 0;
      break;
    case DrMozi:
      c.mx1 += x, c.mx2 += x, c.my1 += y, c.my2 += y;
      break;
    case Dren:
      c.ex1 += x, c.ey1 += y;
      break;
    case DrTen:
      c.tx1 += x, c.ty1 += y;
      break;
    default:
      return false;
  }
  c.flg = 0;
  return true;
}

// Whether the copy buffer keeps `d` (a line shorter than 1e-5 it leaves out), with the colour
// rule `sencol` applied (1..10 given, 0 gives 1, others keep).
bool CopyBufferTakes(Rdata& d, uint8_t sencol);
// The coordinates each kind keeps, multiplied by f; a line's markers are reset.
void ScaleRecord(Rdata& d, double f);
// The factor by which the copy buffer's records of each group are rescaled, from their scale in
// Motogr_scale to group Writegrupe_No's in gr_scale; nothing when that target scale is not a
// positive number (the records stay as they are).
std::optional<TRScale> CopyScaleFactors(uint8_t Writegrupe_No, const TRScale& Motogr_scale, const TRScale& gr_scale);

}  // namespace kelvo
