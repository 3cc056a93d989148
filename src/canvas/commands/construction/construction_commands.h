// The states that feed picks into the construction engine: the arc-length (dtRenSunpo), angle
// (dtRenSunpokaku) and diameter or radius (dtRenSunpoKei) dimensions, centre lines, leaders,
// circle division and two sides (dtRenSunpoCyusin, dtRenSunpoCyusin2), the range offset lines
// (dtFukusenHaniSen), and the operations every engine state shares (confirm, step back, cancel
// and the preview after a repaint).
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Confirms the running arc-length or angle dimension (its engine's kept elements committed as one
// undo step); the diameter and radius dimension is only erased. Frees the engine; posts 1127.
void RenSunpo_Zikou(TcadBox& box, bool Tan_ren);
// The same for every engine state, committing in each, followed by a repaint of the whole canvas.
void RenSunpo_ZikouDraggu(TcadBox& box, bool Tan_ren);
// One pick back (1127 first when two picks are held); with the only pick withdrawn the command
// returns to its first step without an engine.
void RenSunpo_Back(TcadBox& box);
// Erases the preview and frees the engine.
void dtRenSunpo_Esc(TcadBox& box);
// Draws the engine's preview once more in XOR (showing it again after a repaint).
void RedrawRenSunpoPreview(TcadBox& box);

// Confirms the centre line, leader, division or two sides of dtRenSunpoCyusin, dtRenSunpoCyusin2
// or dtRenKetuMozi: the engine's result committed as one undo step and drawn (unless the caller
// repaints the whole drawing after it), the engine freed.
void CommitRenSunpoCyusin(TcadBox& box, bool skipDrawing);
// Confirms the range offset lines of dtFukusenHaniSen (Tan_ren handed to the engine) as one undo
// step; the engine is freed and must be built again by FukusenHaniKakutei.
void CommitFukusenHaniSen(TcadBox& box, bool Tan_ren);
// Builds the range offset engine from the selected lines, circles and arcs of editable layers,
// which are deselected and redrawn; other selected elements stay selected. With an engine
// already built it only frees it.
void FukusenHaniKakutei(TcadBox& box);

// Binds the states of the dimensions, centre lines, leaders and range offset lines, the cancel
// steps "RenSunpo_Zikou" and "dtRenSunpo_Esc", the command operations of the shared names and
// "FukusenHaniKakutei", and the preview's return after a repaint.
void RegisterConstructionCommands(TcadBox& box);

}  // namespace kelvo
