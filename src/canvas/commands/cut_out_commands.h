// The cut-out range (states dtKiritoriHani and dtKiritorisakuzyo): a rectangle along the axis
// angle that copies the clipped parts inside it into the copy buffer, or marks the area that the
// cut-out delete cuts out of the drawing; its outline, and the cut of segments by its sides.
#pragma once

#include "canvas/cad_box.h"

#include <array>
#include <cstdint>

namespace kelvo {

// Binds "dtKiritoriHani_MouseDown", "dtKiritoriHani_MouseMove", "dtKiritoriHani_MouseUp", the
// cancel step "KiritoriSenErase" and the command operation of the same name, and puts the
// outline back after a full redraw.
void RegisterCutOutCommands(TcadBox& box);

// The rectangle of a cut: first corner P1 and second corner P2, its sides along the axis angle.
struct CutOutRange {
  // The sides in the order they are tested: P1-B, A-P2, P1-A, B-P2, where B lies from P1 along
  // the axis and A across it (at angle 0: B = (x2, y1), A = (x1, y2)).
  std::array<TpointDblDbl, 4> sides{};
  Tpointdbl P1, P2, A, B;
  double ux = 1, uy = 0;   // the axis direction
  bool turned = false;     // a non-zero axis angle
  // Inside or on an edge.
  bool Inside(double x, double y) const;
};
// The range of the corners (x1, y1) and (x2, y2) along `angle` degrees; at 0 exactly the
// axis-parallel rectangle of the two corners.
CutOutRange CutOutRangeOf(double x1, double y1, double x2, double y2, double angle);

// The number of sides the segment crosses (each side found by SegmentIntersection, a corner
// counting on both of its sides).
int32_t SidesCrossed(const CutOutRange& R, double x1, double y1, double x2, double y2);

// What the sides of a range do to the segment P-Q.
struct SegmentCut {
  enum Kind : uint8_t { Untouched, Inside, Pieces } kind = Untouched;
  int32_t count = 0;        // pieces: 1 or 2
  TpointDblDbl piece[2]{};  // each from its hit point to the end of the segment it keeps
};
// Tests the sides in their order; the second hit ends the test (a corner counts twice). Two
// hits: each hit joined to the segment end nearer the first hit's side (H1 to P when H1 is not
// farther from P than H2, else H1 to Q). One hit: the piece toward the end outside. No hit:
// inside when both ends are inside, else untouched.
SegmentCut CutSegmentByRange(const CutOutRange& R, double px, double py, double qx, double qy);

// Draws the stored range's outline in the selection colour on the preview layer, in the cut-out
// states, after a full redraw has emptied the layer.
void KiritoriSenDraw(TcadBox& box);
// Takes the outline on the screen away (XOR), in the cut-out states; never twice.
void KiritoriSenErase(TcadBox& box);
// The cut-out delete over the stored range, as one undo step: texts reaching into the range
// and the lines, arcs and points inside it are deleted, lines crossing its sides keep their
// outside pieces; the range is cleared. Nothing happens when no range is stored. The copy
// buffer is left as it is.
void Kiritori_Sakuzyo(TcadBox& box);

}  // namespace kelvo
