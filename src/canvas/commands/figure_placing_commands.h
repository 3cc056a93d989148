// The commands that place the figure generator's figures: so far the arrowhead at the end of a
// line or arc, or at a base point turned towards a second point (dtYazirusikotei).
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

void RegisterFigurePlacingCommands(HandlerTable& table);
// The cancel of the placing states (shared with the polygon commands): erases the preview on the
// screen, clears the steps and frees the generator.
void FigurePlacingEsc(TcadBox& box);
// Whether the state is one of the placing states this file handles.
bool IsFigurePlacingState(Sbuttontype state);

}  // namespace kelvo
