// The commands that place the figure generator's figures: member sections, fittings, marks and
// batch dimensions at a point or along a line (dtBuzaikotei, dtBuzaikotei2), line symbols
// (dtSenkigo1), arrowheads (dtYazirusikotei), the shape panel's range selection (dtTateguHani)
// and the fitting figure of a fittings form's own canvas.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

void RegisterFigurePlacingCommands(HandlerTable& table);
// The cancel of the placing states (shared with the polygon commands): erases the preview on the
// screen with the pen it was drawn with, clears the steps and frees the generator.
void FigurePlacingEsc(TcadBox& box);
// Whether the state is one of the placing states this file handles.
bool IsFigurePlacingState(Sbuttontype state);

// Places the current figure at every division point of the segment from (sx, sy) to (ex, ey)
// (division by count or pitch as the command parameters say), turned with the segment when
// SenKaku_Han is set; all figures form one undo step. Nothing is drawn: the caller redraws.
void PlaceMembersAlongLine(TcadBox& box, double sx, double sy, double ex, double ey);

// The fitting figure of kind `_BuzaiTyp` alone, centred on the sheet at scale `_scale`: the
// canvas's drawing is emptied first and the figure committed and drawn. Only a canvas marked
// FigureScratch (a fittings form's preview) is touched; false, and nothing done, on any other.
bool BuzaiTategukei(TcadBox& box, uint8_t _BuzaiTyp, double _scale);

}  // namespace kelvo
