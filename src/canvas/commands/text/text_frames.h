// Frames around every selected text of the drawing, added as one undo step.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Puts a frame of kind SunPo.Mozi_Waku_syu (spacings SunPo.Mozi_LR, SunPo.Mozi_DP) around every
// selected text of an editable layer, from its stored base line, its angle and its style's height
// (the width for vertical writing), in the current line type, pen, write group and layer. One undo
// step for all frames (opened even when no text is selected), one repaint at the end. An empty
// drawing is left alone.
void Moziwakuwrite(TcadBox& box);

}  // namespace kelvo
