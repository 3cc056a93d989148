// The continuous drawing along picked points (dtDrafRen, dtDrafRenbox): the handlers, the
// commit, step back and preview operations the panels call, and the figure's element list.
#pragma once

#include "calc_objects/continuous/continuous_drawing.h"
#include "canvas/cad_box.h"

#include <vector>

namespace kelvo {

// Binds the handlers, creates the canvas's engine in MyRenZokuSen and hooks its preview into
// the canvas's erase and redraw.
void RegisterContinuousCommands(TcadBox& box);

// The canvas's engine (created when missing).
TRenzokuSenobj& ContinuousEngine(TcadBox& box);

// The engine's figure as drawing elements with the current pen, write group and layer filled in
// where the figure leaves them open; previews and commits both draw and add this list.
std::vector<Rdata> FigureElements(TcadBox& box);

// Commits the figure as one undo step and empties the engine; with _Tan_ren the pending last
// step is left out and the panel is told (`kSequenceCommitted`). With zuhan 1 the clipboard stock
// is placed at the first point of every record instead, as one undo step.
void DrafRen_Zikou(TcadBox& box, bool _Tan_ren, uint8_t zuhan);
// The commit of a drag gesture (the caller has removed the preview); always tells the panel.
void DrafRen_ZikouDraggu(TcadBox& box, bool _Tan_ren);
// One point back ("BK").
void DrafRen_Back(TcadBox& box);
// Back to the start of the figure, without telling the panel.
void DrafRen_Back2(TcadBox& box);
// Draws the preview once (shows or removes it) in the continuous states, or always with flag.
void DrafRenPreviewXor(TcadBox& box, bool flag);
// Hands the canvas's text styles to the engine.
void DrafRen_mojihen_dai(TcadBox& box);

}  // namespace kelvo
