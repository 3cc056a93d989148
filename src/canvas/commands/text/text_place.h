// Where the pending text of the text command lies when its base point is put at a point, and
// the replacement of a picked text by the pending text (move and rewrite) as one undo step.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>
#include <vector>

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

// One element of a text frame placed in the drawing: a line (x1, y1)-(x2, y2), or a circle or
// arc with centre (x1, y1) and the arc values.
struct PlacedFramePart {
  bool line = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double r = 0, henpei = 1, s_kaku = 0, e_kaku = 0, katamuki = 0;
};
// The frame of kind `kind` (0..7; another kind gives none) around a text with base line
// (x1, y1)-(x2, y2), height h and angle a, spaced by SunPo.Mozi_LR and SunPo.Mozi_DP, in the
// order its elements are committed.
std::vector<PlacedFramePart> PlaceTextEnclosure(const TcadBox& box, uint8_t kind, double x1, double y1, double x2,
                                                double y2, double h, double a);
// Commits one frame element in the current attributes; openStep clears the undo journal first.
void CommitFramePart(TcadBox& box, Tdrawinp& store, const PlacedFramePart& f, bool openStep);

// Draws the frame of kind `kind` (0..7) around a text with base line (x1, y1)-(x2, y2), height h
// and angle a, spaced by SunPo.Mozi_LR and SunPo.Mozi_DP: commits its lines and arcs to `store`
// in the current attributes, the first element opening an undo step, and draws what the store
// took. Another kind draws and commits nothing. True when a frame was committed.
bool TextEnclosure(TcadBox& box, uint8_t kind, Tdrawinp& store, double x1, double y1, double x2, double y2, double h,
                   double a);

}  // namespace kelvo
