// Stepping, deleting and inserting one character of a text by a click.
#include "canvas/commands/text/text_numbering_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_split_picks.h"

namespace kelvo {
namespace {

void NumberingDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::C);
  box.Dstart = box.Dold = {X, Y};
  box.FMhan1 = 0;
}

void NumberingMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  box.Msg(QStringLiteral("1文字をナンバリングする [左クリック(増加)：右クリック（減少）:shift+左クリック（削除）："
                         "shift+右クリック（1を挿入）]"));
}

void NumberingUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) {
    box.FMhan1 = 0;
    return;
  }
  if (box.FB_Switch != _off) return;
  box.FMhan1 = 0;
  uint8_t mode = 0;
  switch (box.S_button) {
    case L: mode = TMoziSetuDanobj::StepUp; break;
    case R: mode = TMoziSetuDanobj::StepDown; break;
    case SL: mode = TMoziSetuDanobj::DeleteChar; break;
    case SR: mode = TMoziSetuDanobj::InsertOne; break;
    default: return;  // Ctrl with either button does nothing
  }
  const bool found = MoziNanbering(box, mode, box.Dstart.x, box.Dstart.y);
  box.FB_Switch = _off;
  if (box.S_button == R && !found) box.FMhan1 = 2;
}

}  // namespace

bool MoziNanbering(TcadBox& box, uint8_t mode, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const TextAtPick hit = ShortestTextAtPick(box, X, Y);
  if (hit.index < 0) return false;
  const Rdata text = store.Fdata[static_cast<size_t>(hit.index)];
  const SplitAtPick split(box, text, X, Y, mode);
  if (!split->FHenStr1.isEmpty()) {
    store.Dcls();
    store.data_del(hit.index);
    MoziAddFromTemplate(box, text, split->FHenStr1, -10000, -10000);
    // The deletion moved the last element into the freed place and the edited text is not in the
    // display set yet: the set is rebuilt before the next click walks it.
    box.RebuildDisplaySet();
    InvalidateTextBand(box, text, hit.h / 1.8, hit.h / 2, 1.8 * hit.h);
  }
  return true;
}

void RegisterTextNumberingCommands(HandlerTable& table) {
  table.RegisterPress("dtnanbering_MouseDown", NumberingDown);
  table.RegisterMove("dtnanbering_MouseMove", NumberingMove);
  table.RegisterRelease("dtnanbering_MouseUp", NumberingUp);
}

}  // namespace kelvo
