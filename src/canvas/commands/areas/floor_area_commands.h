// The floor-area input on the canvas (dtYuka): quadrilaterals and triangles by their corners,
// circles and arcs by a pick, each a row of the floor-area builder; the overlay of the rows, the
// output into the drawing as one undo step with the table in the copy buffer, step back and
// cancel.
#pragma once

#include "canvas/cad_box.h"

#include <vector>

namespace kelvo {

class TYukaMenobj;
struct RYukaData;
struct Rmoziko;
struct RSendata;

// Binds the mouse handlers of dtYuka, the cancel step "dtYuka_Esc" and the overlay's return
// after a full redraw.
void RegisterFloorAreaCommands(TcadBox& box);

// The floor-area builder the canvas holds, or null.
TYukaMenobj* FloorAreaOf(const TcadBox& box);

// The texts and lines a row shows and writes after its symbol, by its kind and sub-kind.
struct YukaRowParts {
  std::vector<const Rmoziko*> texts;
  std::vector<const RSendata*> lines;
};
YukaRowParts RowParts(const RYukaData& r);

// Draws the rows in copy mode in the current pen colour.
void RedrawYukaOverlay(TcadBox& box);
// Writes every row's symbol, circle, texts and lines (one undo step, only when anything is
// written) and appends the table to the copy buffer; frees the builder.
void YukaMen_Hozon(TcadBox& box);
// Removes the last row.
void YukaMen_Back(TcadBox& box);
// Drops the running input.
void dtYuka_Esc(TcadBox& box);

}  // namespace kelvo
