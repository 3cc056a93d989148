// The double line by two points (dtwsen) with the Esc it shares with the wave line, the figures
// placed at computed points of the selected lines (Tenhaniziko) and the selected lines turned
// into double lines (Wsenziko).
#pragma once

#include "canvas/cad_box.h"

#include <cstddef>

namespace kelvo {

// The stock figure is placed only while it has fewer elements than this.
inline constexpr size_t kStockFigureLimit = 200;

// The two lines of a double line from S to E into Wsen_left (right-hand side, width Wsen_Kan1)
// and Wsen_right (left-hand side, width Wsen_kan2): kept as they were when E is S exactly, the
// segment itself when E lies within 1e-4 of S.
void ComputeDoubleLine(TcadBox& box, const Tpointdbl& S, const Tpointdbl& E);
// Draws the wave line's band (Wsen_left, Wsen_right) in XOR in the current pen colour and line
// type; drawn again, it goes.
void DrawSineBand(TcadBox& box);
// Erases the band of the running second step (dtwsen, dtsinko) and returns to the first step.
void dtwsen_Esc(TcadBox& box);
// Points, circles or the clipboard's stock figure at the computed points of the selected lines,
// arcs and points of editable layers, as one undo step opened at the first element added.
void Tenhaniziko(TcadBox& box);
// Double lines for the selected lines of editable layers, one undo step opened at the first
// line added; the canvas is then reset to idle.
void Wsenziko(TcadBox& box);

// Binds dtwsen, its Esc and the operations "Tenhaniziko" and "Wsenziko".
void RegisterDoubleLineCommands(TcadBox& box);

}  // namespace kelvo
