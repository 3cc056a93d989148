// Cutting a text in two and deleting a whole text by a click.
#include "canvas/commands/text/text_cut_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_split_picks.h"
#include "canvas/text_hit.h"

namespace kelvo {
namespace {

// Runs the click gesture that cuts or deletes a text. The press stores the point in Dstart, and
// the release acts on that stored point, not on its own position: left goes to MoziHitSetuDan,
// right to MoziHitDelete. A move that GestureRuns claims clears S_button, which makes the
// following release do nothing.
void CutDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // Map A reads every left press as L and every right press as R.
  const bool pressed = MapButton(box, shift, ButtonMap::A);
  box.FMhan1 = 0;
  if (pressed && box.FB_Switch == _off) box.Dstart = box.Dold = {X, Y};
}

void CutMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  box.Msg(QStringLiteral("文字切断削除 [左クリック（文字切断位置指定）：右クリック（削除文字指定）]"));
}

void CutUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) {
    box.FMhan1 = 0;
    return;
  }
  if (box.FB_Switch != _off) return;
  box.FMhan1 = 0;
  if (box.S_button == R) {
    const bool deleted = MoziHitDelete(box, box.Dstart.x, box.Dstart.y);
    box.FB_Switch = _off;
    box.FKomand_ichi = 49;
    box.S_button = none;
    // Set only when the right click deleted no text; the other paths through the release leave it
    // 0.
    if (!deleted) box.FMhan1 = 1;
  } else if (box.S_button == L) {
    MoziHitSetuDan(box, box.Dstart.x, box.Dstart.y);
    box.FB_Switch = _off;
    box.S_button = none;
  }
}

}  // namespace

void MoziHitSetuDan(TcadBox& box, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const TextAtPick hit = FirstTextAtPick(box, X, Y);
  if (hit.index < 0) return;
  // A copy, because the deletion and the two additions below change Fdata while the record still
  // serves as their template.
  const Rdata text = store.Fdata[static_cast<size_t>(hit.index)];
  const SplitAtPick split(box, text, X, Y, TMoziSetuDanobj::Cut);
  // Leaving here, before Dcls, keeps a click without a usable boundary from opening an undo step.
  if (split->FHenStr1.isEmpty()) return;
  store.Dcls();
  store.data_del(hit.index);
  // -10000 lies below the -5000 limit of MoziAddFromTemplate, so the first piece keeps the old
  // start; the second starts at the split point.
  MoziAddFromTemplate(box, text, split->FHenStr1, -10000, -10000);
  MoziAddFromTemplate(box, text, split->FHenStr2, split->FSet2_x, split->FSet2_y);
  // MoziAddFromTemplate leaves the display set alone, so it is rebuilt once both pieces are in.
  box.RebuildDisplaySet();
  box.ShowCanvasMessage(QStringLiteral(" 文字切断"), false);
  if (box.drawSettings.FStrWakuView)
    MoziRegionInvalidate(box, text.y_t, text.mx1, text.my1, text.mx2, text.my2, hit.h);
  else
    box.MarkHitPoint(0, split->FSet2_x, split->FSet2_y);
}

void RegisterTextCutCommands(HandlerTable& table) {
  table.RegisterPress("dtMoziDel_MouseDown", CutDown);
  table.RegisterMove("dtMoziDel_MouseMove", CutMove);
  table.RegisterRelease("dtMoziDel_MouseUp", CutUp);
}

}  // namespace kelvo
