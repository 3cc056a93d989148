// The canvas picks of the external transform: single points, picked lines and circles, and a
// chain of points with a rubber band, each completed pick handed to the panel (`kPointPicked`).
#pragma once

namespace kelvo {

class HandlerTable;
class TcadBox;

// Binds the press, move and release handlers of the pick states and their cancel step, and puts
// the chain back after a full redraw.
void RegisterExternalPicks(TcadBox& box);

// Erases the chain and its rubber band (the cancel step; the run calls it before the program).
void ExternalPickEsc(TcadBox& box);

// Draws the sides of the point chain again in the selection colour (after a full redraw), in the
// states that collect their points in the canvas's curve object.
void RedrawSplinePoints(TcadBox& box);

}  // namespace kelvo
