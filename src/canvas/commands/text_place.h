// Where the pending text of the text command lies when its base point is put at a point, and
// the replacement of a picked text by the pending text (move and rewrite) as one undo step.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Places the pending text SunPo.MoziRetu so that its base point SunPo.M_kiten lies at (X, Y):
// writes the base line into SunPo.M_HD and the frame height into Mozid. `constraint` 1 keeps the
// start on the axis-angle X line, 2 on the Y line, through the start of SunPo.ZokuSeiData; shift
// applies the configured base-point distances when they are switched on.
void MoziPlaceCalc(TcadBox& box, int32_t constraint, bool shift, double X, double Y);

// True when DelMoziNo still names the picked text: in range, a text, and the record read into
// SunPo.ZokuSeiData (its selection mark aside).
bool PickedTextStillThere(TcadBox& box);

// Replaces the text picked for moving (DelMoziNo) by the pending text measured from the start in
// SunPo.M_HD, aligned to the old text by `alignment` (a base point position; 0 none): one undo
// step deleting the old text and adding the new one in the old text's group and layer. With
// shift the old text's area is repainted. Does nothing without a pick for moving; false, with
// nothing changed, when the picked text is no longer what was picked.
bool MoziReplaceCommit(TcadBox& box, bool shift, uint8_t alignment);

// Draws the frame of kind `kind` (0..7) around a text with base line (x1, y1)-(x2, y2), height h
// and angle a, spaced by SunPo.Mozi_LR and SunPo.Mozi_DP, in copy mode with the current pen, and
// commits its lines and arcs to `store` in the current attributes; the first element opens an
// undo step. Another kind draws and commits nothing. True when a frame was committed.
bool TextEnclosure(TcadBox& box, uint8_t kind, Tdrawinp& store, double x1, double y1, double x2, double y2, double h,
                   double a);

}  // namespace kelvo
