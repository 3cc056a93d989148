// Joining two texts into one: the two steps of the command and the string builders.
#include "canvas/commands/text/text_join_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_split_picks.h"
#include "canvas/selection/point_selection.h"
#include "canvas/text_hit.h"

#include <algorithm>

namespace kelvo {
namespace {

bool IsTextAt(const Tdrawinp& store, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < store.Fdata.size() && store.Fdata[static_cast<size_t>(i)].ztyp == DrMozi;
}

// Repaints the area of a text that was taken out of the drawing, with its style's height.
void InvalidateDeletedText(TcadBox& box, const Rdata& text) {
  const double h = box.FMyMoziRetu()[text.no < kTextStyles ? text.no : 0].takasa * 0.1;
  InvalidateTextBand(box, text, h / 2, h, 1.4 * h);
}

void JoinDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  if (box.FB_Switch == _off)
    box.Dstart = {X, Y};
  else if (box.FB_Switch == on1)
    box.Kold = {X, Y};
}

void JoinMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off)
    box.Msg(QStringLiteral("連結元の文字指示[左ｸﾘｯｸ:文字ｸﾘｯｸ位置で前後連結切替][右ｸﾘｯｸ:挿入位置指示]"));
  else if (box.FB_Switch == on1)
    box.Msg(QStringLiteral("連結する文字指示[左ｸﾘｯｸ:文字連結移動][右ｸﾘｯｸ:文字連結複写]"));
}

// The first click: the base text, and how the other text joins it.
void PickBase(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  int32_t index = -1;
  if (box.S_button == L) {
    bool behind = false;
    if (!PickTextAt(box, index, true, box.Dstart.x, box.Dstart.y, behind)) return;
    box.FmoziSakiAto = behind;
    box.FMRenketuType = false;
  } else {
    if (!ToggleTextSelectAt(box, index, true, box.Dstart.x, box.Dstart.y)) return;
    box.FMRenketuType = true;
    box.MarkHitPoint(0, box.Dstart.x, box.Dstart.y);
  }
  box.DelsenNo = index;
  // The base record as picked: the second click checks that DelsenNo still holds this text.
  box.Hiroi_Data = store.Fdata[static_cast<size_t>(index)];
  box.FB_Switch = on1;
}

// The second click: the text to join, moved (left) or copied (right).
void PickOther(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  // An undo or another edit since the first click may have put a different element (or none) at
  // the base index: then the join is called off and nothing changes.
  if (!IsTextAt(store, box.DelsenNo) ||
      !SameTextElement(store.Fdata[static_cast<size_t>(box.DelsenNo)], box.Hiroi_Data)) {
    box.FB_Switch = _off;
    box.DelsenNo = -1;
    return;
  }
  // Picking the base text again changes nothing, its highlight included.
  const uint8_t baseFlg = store.Fdata[static_cast<size_t>(box.DelsenNo)].flg;
  int32_t other = -1;
  if (!ToggleTextSelectAt(box, other, false, box.Kold.x, box.Kold.y)) return;
  if (other == box.DelsenNo) {
    store.Fdata[static_cast<size_t>(other)].flg = baseFlg;
    return;
  }
  box.DelsenNo2 = other;
  const bool move = box.S_button == L;
  QString joined;
  if (box.FMRenketuType) {
    MoziSounyuRenketu(box, box.DelsenNo, other, joined, box.Dstart.x, box.Dstart.y);
    if (!joined.isEmpty()) {
      QString dropped;
      MoziRenketu(box, box.DelsenNo, other, dropped, box.FmoziSakiAto, move);
    }
  } else {
    MoziRenketu(box, box.DelsenNo, other, joined, box.FmoziSakiAto, move);
  }
  if (!joined.isEmpty()) {
    MoziAddAndRefresh(box, box.Hiroi_Data, joined, false);
    // The deletions moved elements: the display set holds their new places before the next pick.
    box.RebuildDisplaySet();
  }
  box.FB_Switch = _off;
  box.FKomand_ichi = 49;
}

void JoinUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button != L && box.S_button != R) return;
  if (box.FB_Switch == _off)
    PickBase(box);
  else if (box.FB_Switch == on1)
    PickOther(box);
}

}  // namespace

void MoziRenketu(TcadBox& box, int32_t base, int32_t other, QString& joined, bool behind, bool move) {
  Tdrawinp& store = box.MyDraw1();
  joined.clear();
  if (store.Fdata.empty() || !IsTextAt(store, base) || !IsTextAt(store, other)) return;
  const Rdata b = store.Fdata[static_cast<size_t>(base)];
  const Rdata o = store.Fdata[static_cast<size_t>(other)];
  const QString sb = StoredText(store, b), so = StoredText(store, o);
  joined = behind ? sb + so : so + sb;
  box.Hiroi_Data = b;
  store.Dcls();
  if (move) {
    // The higher index first: a deletion moves the last element into the freed place, which
    // then lies beyond the lower index.
    store.data_del(std::max(base, other));
    store.data_del(std::min(base, other));
    InvalidateDeletedText(box, b);
    InvalidateDeletedText(box, o);
  } else {
    store.data_del(base);
    InvalidateDeletedText(box, b);
  }
}

void MoziSounyuRenketu(TcadBox& box, int32_t base, int32_t other, QString& joined, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  joined.clear();
  if (store.Fdata.empty() || !IsTextAt(store, base)) return;
  Rdata& b = store.Fdata[static_cast<size_t>(base)];
  {
    const SplitAtPick split(box, b, X, Y, TMoziSetuDanobj::Cut);
    if (!split->FHenStr1.isEmpty() && !split->FHenStr2.isEmpty() && IsTextAt(store, other)) {
      joined = split->FHenStr1 + StoredText(store, store.Fdata[static_cast<size_t>(other)]) + split->FHenStr2;
      return;
    }
  }
  b.flg = 0;
  MoziRegionInvalidate(box, b.y_t, b.mx1, b.my1, b.mx2, b.my2, TextFrameHeight(box, b, StoredText(store, b)));
}

void RegisterTextJoinCommands(HandlerTable& table) {
  table.RegisterPress("dtRenKetuMozi_MouseDown", JoinDown);
  table.RegisterMove("dtRenKetuMozi_MouseMove", JoinMove);
  table.RegisterRelease("dtRenKetuMozi_MouseUp", JoinUp);
}

}  // namespace kelvo
