// Placing a copy-buffer figure over the drawing: the hidden-line cut of the drawing's lines and
// points behind the figure's outline, and the placement through the figure hatch (the figure
// clipped to the regions of chosen drawing lines, or of the held hatch boundary).
#pragma once

#include "calc_objects/figures/figure_hatch.h"
#include "canvas/cad_box.h"
#include "store/copy_placement.h"

#include <optional>
#include <span>

namespace kelvo {

// Limits of the buffer, with their texts.
inline constexpr int32_t kHiddenLineLimit = 300;
inline constexpr char16_t kHiddenLineTooMany[] = u"図形線総数300本以上は裏消は実行できません!";
inline constexpr int32_t kFigureHatchLimit = 20000;
inline constexpr char16_t kFigureHatchTooManyStatus[] = u"図形線総数20000本以上は裏消去できません!";
inline constexpr char16_t kFigureHatchTooMany[] = u"図形線総数20000本以上は範囲ﾊｯﾁは実行できません!";
inline constexpr int32_t kBoundaryHatchLimit = 8000;
inline constexpr char16_t kBoundaryHatchTooManyStatus[] = u"図形線総数8000本以上は裏消去できません!";
inline constexpr char16_t kBoundaryHatchTooMany[] = u"図形線総数8000本以上は範囲ﾊｯﾁは実行できません!";

// The outline of the placed figure: the edges of the buffer's lines and arcs (36 per arc) of
// line type UrakesiSenTyp and a pen colour of FSenUrakesicol, placed by `placement`; a line's
// edge carries its pen colour, an arc's 0.
std::vector<TpointDblDbl2> HiddenLineOutline(const TcadBox& box, const CopyPlacement& placement);

// Cuts the lines and points of editable layers (line type 1 only unless FHorakuHanDel) behind
// the outline of the buffer placed by `placement`, which must be the placement the caller's
// commit uses: each is deleted or replaced by its visible pieces (every attribute kept). Unless
// the buffer is empty the undo journal is cleared first, also when nothing is cut or the buffer
// holds 300 elements or more (then only the message), so that the caller adds the figure without
// clearing again and the cut and the figure are always one new undo step. With `joinStep` the
// cut joins the step the caller opened instead (a picked line deleted before the figure).
void HiddenLineRemoval(TcadBox& box, const CopyPlacement& placement, bool joinStep = false);

// Adds, as one undo step, the parts of the buffer's lines placed by `placement` that lie inside
// the regions of the unselected lines, circles and arcs of editable layers with line type
// UrakesiSenTyp and a pen colour of FSenUrakesicol. No placement (none yet, or a zero scale): nothing.
// With `joinStep` the parts join the undo step the caller opened.
void PlaceFigureHiddenLine(TcadBox& box, const std::optional<CopyPlacement>& placement, bool joinStep = false);

// As PlaceFigureHiddenLine with the edges of the held hatch boundary (from each vertex marked
// tunagi to the next) in place of the drawing's lines, and a limit of 8000.
void PlaceFigureHiddenLineHatch(TcadBox& box, const std::optional<CopyPlacement>& placement,
                                std::span<const RHachiData> boundary, bool joinStep = false);

// The placing mode "ﾊｯﾁ" of the copy commands: PlaceFigureHiddenLineHatch with the held hatch
// boundary while the hatch is held (FhatchHozi), else PlaceFigureHiddenLine.
void PlaceFigureThroughRegions(TcadBox& box, const std::optional<CopyPlacement>& placement, bool joinStep = false);

}  // namespace kelvo
