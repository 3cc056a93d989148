// Batch stretch (dtiikatusin) and batch partial erase (dtiikatuBubun): base picks, lines marked by
// a fence or single right clicks, and the execution that edits every marked line in one undo step.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// The fence's rubber band of a batch state: XOR over the background so that it shows in this
// colour, in this line type.
struct BatchFence {
  uint32_t colour;
  uint8_t typ;
};
inline constexpr BatchFence kBatchLineFence{0xFFFF00, 2};       // batch lines and batch symbols
inline constexpr BatchFence kBatchDimensionFence{0x0000FF, 4};  // batch dimensions
// Takes the band Dstart-Dold off the screen when it is there (P_Switch clear), and sets P_Switch.
void EraseBatchFence(TcadBox& box, const BatchFence& fence);
// Moves the band's end Dold to the cursor.
void TrackBatchFence(TcadBox& box, double X, double Y, const BatchFence& fence);

// Toggles the mark of the line of an editable layer nearest to (X, Y) in the display set within
// the pick aperture; true when a line was toggled.
bool PickLineForBatch(TcadBox& box, double X, double Y);
// Marks (or with Unmark unmarks) every line of an editable layer that crosses the fence and
// passes the line filter.
void PickLinesCrossingRange(TcadBox& box, bool Unmark, double X1, double Y1, double X2, double Y2);

// Stretches or trims every marked line to the base DelsenNo (a line, circle or arc) with the
// range line SunP1-SunP2; only in dtiikatusin. With no marked line nothing changes in the
// drawing (the undo journal stays); the state returns to its first step either way.
void iikatusinexe(TcadBox& box);
// Cuts every marked line between the base lines DelsenNo and DelsenNo2; only in dtiikatuBubun.
void iikatuBubunexe(TcadBox& box);

// Binds the handlers of dtiikatusin and dtiikatuBubun, the cancel step of the states 91 to 94 and
// the two executions by name for the drag gestures.
void RegisterBatchLineCommands(TcadBox& box);

}  // namespace kelvo
