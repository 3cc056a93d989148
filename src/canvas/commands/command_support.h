// What the drawing command handlers share: button codes from shift codes, the offset vector,
// point reading, the rubber-band pen, prompts and the drawing of element lists.
#pragma once

#include "canvas/cad_box.h"

#include <QString>

#include <functional>
#include <vector>

namespace kelvo {

// The four maps from a press's shift code to the button code.
enum class ButtonMap { A, B, C, D };
// Sets S_button from the shift code by the map; a code the map does not list leaves it as it was
// and returns false.
bool MapButton(TcadBox& box, TShiftState shift, ButtonMap map);

// Binds one redraw row to each of the named states (the command's own states).
void RegisterRedrawRows(TcadBox& box, std::initializer_list<const char*> states, const RedrawRow& row);

// The offset vector of a free or read point: the command offset in paper mm turned by the axis
// angle, (0, 0) unless offset input is on or Ctrl was held at the press.
Tpointdbl OffsetVector(const TcadBox& box);
// Reads an existing point near (x, y); on success (x, y) holds it.
bool ReadPoint(TcadBox& box, double& x, double& y);
// Reads an existing point near (x, y) into `out` and marks it; false, with the press dropped
// (S_button none), when none is there.
bool ReadMarkedPoint(TcadBox& box, double x, double y, Tpointdbl& out);
// The write group's scale; 1 for a scale too near 0 to divide by.
double WriteScale(TcadBox& box);

// True when a move with a button held has become a command gesture (the command then stands
// aside for this press).
bool GestureRuns(TcadBox& box, TShiftState shift, double x, double y);
// As GestureRuns; while the gesture runs the press is void (S_button none).
bool GestureVoidsPress(TcadBox& box, TShiftState shift, double x, double y);
void MarkHitPoint(TcadBox& box, uint8_t kind, const Tpointdbl& p);
// A move with no button held, Shift or Ctrl alone allowed.
// The press of the two-line commands (corner, chamfer): the first pick's point, or the second's
// when the first is held and the button is a left one.
void TwoLinePickDown(TcadBox& box, TShiftState shift, double X, double Y);

// Escape held now, by the canvas's key-state source (long runs poll it to stop).
bool EscapeHeld(const TcadBox& box);
inline bool PlainMove(TShiftState shift) { return shift == 0 || shift == 1 || shift == 4; }

// The screen colour of pen `col` (pen 1 for a number outside the table).
uint32_t PenColour(TcadBox& box, uint8_t col);
// Sets the canvas pen to XOR with the given colour (before the XOR) and width, for a band.
void XorPen(TcadBox& box, uint32_t colour, int32_t width);
// Puts the canvas pen back into copy mode with the given colour and width.
void CopyPen(TcadBox& box, uint32_t colour, int32_t width);

// Draws a free string (no stored element) in the canvas's current text style on the retained
// image, from (x, y) to (ex, ey) at `angle`.
void DrawFreeText(TcadBox& box, const QString& str, double x, double y, double ex, double ey, double angle = 0);

// Draws a segment through the canvas's figures with the pen in force.
void DrawSegment(TcadBox& box, const Tpointdbl& a, const Tpointdbl& b, uint8_t typ);
// Draws the lines, arcs and points of an element list with the pen in force; every line and arc
// in line type `typ`.
void DrawElements(TcadBox& box, const std::vector<Rdata>& elements, uint8_t typ);

// An XOR preview of elements kept as drawn (lines, pen colour after the XOR, line type), so
// that erasing it draws exactly the same figure again whatever changed since. A command keeps
// one in its own in-flight record type derived from it.
struct KeptPreview {
  bool shown = false;
  std::vector<Rdata> elements;
  uint8_t typ = 1;
  uint32_t colour = 0;
};
// Draws the elements in XOR with pen `col` and line type `typ`, keeps them in `p` and marks the
// preview as on the screen (P_Switch cleared); the pen goes back to copy mode.
void ShowKeptPreview(TcadBox& box, KeptPreview& p, std::vector<Rdata> elements, uint8_t typ, uint8_t col);
// Draws the kept preview once more while it is on the screen, which erases it.
void HideKeptPreview(TcadBox& box, KeptPreview& p);

// After a click places a figure the canvas runs a move where the pointer rests (and may run more
// there, after a repaint or a window shown under the pointer); a preview drawn there would lie on
// the figure just placed and, drawn by XOR in its own colours, hide it. The placing commands note
// the release that placed (`placed`; false forgets an earlier one) and show no preview while the
// pointer rests there.
void NotePlacement(TcadBox& box, bool placed, double x, double y);
// True while the pointer is still where the last noted placement left it; a move anywhere else
// forgets the placement, so that the preview follows from then on.
bool RestingOnPlaced(TcadBox& box, double x, double y);

// The one commit of a command's figure: adds the list as one undo step (into the step already
// open with `append`), every 0 in line type, colour or layer taken as the current one, and draws
// what the store took (lines, arcs, point marks) as a redraw would, so that the screen never
// shows what was not stored. Texts are left out.
// Returns the records added (a list that adds nothing opens no step).
std::vector<Rdata> CommitElements(TcadBox& box, const std::vector<Rdata>& elements, bool append = false);
// Draws records the store took (the return of AddElementList) as CommitElements does.
void DrawCommitted(TcadBox& box, const std::vector<Rdata>& added);
// The committed texts among `elements` show by a repaint of their area from the drawing, in their
// own style and colour (the pen draws lines, arcs and points only).
void ShowCommittedTexts(TcadBox& box, const std::vector<Rdata>& elements);
// A line and a circle or arc of a command's figure in the current pen on the write layer.
Rdata PenLine(double x1, double y1, double x2, double y2);
Rdata PenArc(double x, double y, double r, double henpei, double s_kaku, double e_kaku, double katamuki);
// The click legends of the prompts.
QString PromptFirstPoint();   // "1点目指示    [...]"
QString PromptSecondPoint();  // "2点目指示    [...]"
QString ClickLegend();        // "[左クリック：（自由）  右クリック：（点読取り）]"
QString ClickLegendShort();   // "[左クリック（自由）：右クリック（点読取り）]"

}  // namespace kelvo
