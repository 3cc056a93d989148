// Deformable (parametric) figures on the canvas: the state a figure's read request asks for, the
// run of its script into the copy buffer, the reference-point picks (dthenkeizukei), the one- and
// two-line fits (dtCopyHenkeiZukei, dtCopyHenkeiZukei2), the placement at the first reference
// point (CopyHenkei_zikou) and the selection written as a figure's text (HenkeiZukeiHozon).
#pragma once

#include "canvas/cad_box.h"
#include "settings/global_records.h"
#include "shapes/command_text_executor.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kelvo {

void RegisterDeformableCommands(HandlerTable& table);

// What a read request of a figure sets on the canvas before it is read and placed.
struct DeformableEntry {
  Sbuttontype state = dtCopyZukei;
  std::optional<uint8_t> kaisu;   // Henzu_kaisu: the points to read
  std::optional<uint8_t> sendel;  // Henzu_sendel: the kind of line fit
  bool commitAtOnce = false;      // placed at the first point as soon as the points are read
};
// The entry for a read request: 0, 1 free placement; 2..4 and 202..204 points; 100..115 one or
// two lines. A request no script produces (a damaged one) places like 0: it never asks for more
// than the four points the canvas holds.
DeformableEntry DeformableEntryFor(uint8_t request);

// What one run of a figure's script hands back besides the figure in the copy buffer.
struct DeformableRun {
  ParaKeisanResult result;  // read request, angle (999: none), scale pair, layers, erase behind
  bool group_han = false;   // the script set the write group ...
  int32_t group_no = 0;     // ... to this one (0..15)
  bool zu_sun = false;      // the script works in paper millimetres
  QString error;            // why the run failed, naming the line; empty on success
  CalcNotices notices;      // the formula evaluator's notes on the script's values, for the panel to show
};
// The attributes a run takes from the canvas: the write group's scale, the text styles, the pen
// and text style in force and the write position.
ClipImportContext DeformableRunContext(TcadBox& box);
// Runs the figure's text for placing (para_keisan): with `withReads` the points HenPo and the lines
// hzuData1, hzuData2 with their angles sr, sr2 go in as read. The copy buffer is emptied and
// receives the figure (copybuffer_commit); a failed run leaves it empty and returns false with
// the reason in `out.error`. An empty text runs to the neutral results.
bool RunDeformableFigure(TcadBox& box, const QStringList& text, bool withReads, DeformableRun& out);
// The executor's figure into the emptied copy buffer, its texts' strings with it, measured at the
// write group's scale.
void copybuffer_commit(TcadBox& box, const TParaGaibuobj& run);

// Sets the state for a read request (with Henzu_kaisu and Henzu_sendel as the entry says) after
// the texts of the copy buffer were measured again; the running command is not cancelled.
void EnterDeformableState(TcadBox& box, uint8_t request);
// Whether the placement under the cursor is a deformable figure's: each placement is then told to
// the panel (kStepDone), which runs the script again for the next one.
bool DeformablePlacing(TcadBox& box);

// Places the copy buffer at once with its origin on the first reference point, by the panel's
// angle, scale and erase-behind choice (FSenUrakesi), as one undo step; then empties the buffer.
void CopyHenkei_zikou(TcadBox& box);

// Writes the selected elements of editable layers as a figure's text relative to the save base
// point Msold2, at the write group's scale, into `Fname` (fileorclip true) or onto the clipboard,
// then returns to the range selection. Nothing selected: nothing is written, the user is told and
// the state stays; false. A file that cannot be written is reported; false.
bool HenkeiZukeiHozon(TcadBox& box, const QString& Fname, bool fileorclip, const HenkeiSettings& set);

// The geometry of the line fits, shared with the tests' second reading.
// The foot of P on the line (x1, y1)-(x2, y2); nothing for a line too short to have a direction.
std::optional<Tpointdbl> DeformFoot(double x1, double y1, double x2, double y2, const Tpointdbl& P);
// The direction of a line in [0, 180).
double DeformLineAngle(double x1, double y1, double x2, double y2);
// The direction of a vector in [0, 360); 0 for the zero vector.
double DeformDirection(double dx, double dy);
// The crossing of two lines extended; nothing when they are parallel.
std::optional<Tpointdbl> DeformCrossing(const Rdata& a, const Rdata& b);
// The corner's deviation from a right angle between the directions from the crossing K to the pick
// point M on line 1 and to F2 on line 2 (sr2): 0 square, positive acute.
double DeformCornerDeviation(const Tpointdbl& K, const Tpointdbl& M, const Tpointdbl& F2);

}  // namespace kelvo
