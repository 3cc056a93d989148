// The shape save: press (free or read base point), move (prompt and the buffer's XOR preview with
// held values), release (the base point taken, the buffer filled, the panel told) and the file
// written from the selected elements of the drawing.
#include "canvas/commands/shape_save_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_placing_commands.h"
#include "platform/gui/dialogs.h"
#include "shapes/native_shape_file.h"
#include "store/query_context.h"

#include <QFileInfo>

#include <cmath>

namespace kelvo {

namespace {

constexpr uint8_t kPreviewKind = 10;

void SaveDown(TcadBox& box, TShiftState shift, double x, double y) {
  // Left (alone, Shift, Ctrl) and right (alone, Shift, Ctrl); any other code keeps S_button.
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const Tpointdbl q = OffsetVector(box);
  const bool first = box.FB_Switch == _off;
  if (box.S_button == L) {
    const Tpointdbl p{x + q.x, y + q.y};
    if (first) box.Dstart = p;
    box.Dold = box.Kold = p;
    MarkHitPoint(box, 0, p);
    return;
  }
  Tpointdbl P{x, y};
  if (!ReadPoint(box, P.x, P.y)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl p{P.x + q.x, P.y + q.y};
  if (first) {
    box.Dstart = box.Dold = p;
    box.Msg(QStringLiteral("複写または移動位置を指示"));
  }
  box.Kold = p;
  MarkHitPoint(box, 0, P);
}

void SaveMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureRuns(box, shift, x, y)) {
    EraseCopyPreview(box);
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off) {
    box.Msg(QStringLiteral("基準点指示 [左ｸﾘｯｸ（任意点）：右ｸﾘｯｸ（点読取り）]"));
    return;
  }
  box.Msg(box.SunPo.ZukeiClipHan ? QStringLiteral("ﾌｧｲﾙ保存ﾎﾞﾀﾝまたはｸﾘｯﾌﾟﾎﾞｰﾄﾞﾎﾞﾀﾝをｸﾘｯｸ")
                                 : QStringLiteral("ﾌｧｲﾙ保存ﾎﾞﾀﾝをｸﾘｯｸ"));
  EraseCopyPreview(box);
  const RkoteiSun& s = box.SunPo;
  // The selection hangs at the cursor by its base point, turned without the axis angle.
  const Tpointdbl o = CopyBufferOffsetAt(box, {x, y});
  box.CopyPreviewDraw(s.HeikoEncyoku, kPreviewKind, o.x, o.y, x, y, s.H_kakudo, s.b_x, s.b_y);
  box.Dold = {x, y};
  box.HHeikoEncyoku = s.HeikoEncyoku;
  box.HHkakudo = s.H_kakudo;
  box.Hb_x = s.b_x;
  box.Hb_y = s.b_y;
  box.P_Switch = false;
}

void SaveUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none || box.FB_Switch != _off) return;
  box.su_x = box.Kold.x;
  box.su_y = box.Kold.y;
  box.Msold2 = box.Kold;
  box.PostPanelMessage(panel_note::kTakenIntoBuffer);
  box.P_Switch = true;
  Tdrawinp& store = box.MyDraw1();
  // The buffer mirrors the selection: a base point taken again must not add it a second time.
  store.CopyData_cls();
  store.FDDStrList.clear();
  store.Copy_add(box.Dstart.x - box.Kold.x, box.Dstart.y - box.Kold.y);
  box.FB_Switch = on1;
}

// The elements a shape file takes: selected, on an editable layer, of a kind the file stores
// relative to its base point.
bool Saved(const Tdrawinp& store, const Rdata& d) {
  if (d.flg != 1 || LayerStateOf(store.FRead_Check.data(), d) != 2) return false;
  return d.ztyp == DrSen || d.ztyp == Drboxsen || d.ztyp == DrMozi || d.ztyp == Dren || d.ztyp == DrTen;
}

}  // namespace

bool ZukeiHozonziko(TcadBox& box, const QString& Fname, bool han) {
  Tdrawinp& store = box.MyDraw1();
  const Tpointdbl base = han ? box.Dstart : box.Msold2;
  const uint8_t g = box.FWriteGrupe_No() < kGroups ? box.FWriteGrupe_No() : 0;
  const double scale = box.FGrupe_Scale()[g];
  const auto refuse = [](const QString& why) {
    dialogs().message(why, MsgKind::Warning, MsgButtons::Ok);
    return false;
  };
  TXzukeiFileObj f;
  for (const Rdata& d : store.Fdata)
    if (Saved(store, d)) f.DataInput(d, base.x, base.y, scale, store.FStrList, box.FMyMoziRetu());
  // A file without elements is one no reader opens: nothing is written and the command goes on.
  if (f.kazu == 0) return refuse(QStringLiteral("図形が選択されていません！"));
  if (!std::isfinite(scale) || scale <= 0)
    return refuse(QStringLiteral("書込みグループの縮尺 %1 が正の数ではないため、図形を保存できません").arg(scale));
  if (!f.Zukei_Save(Fname)) return refuse(QStringLiteral("図形を保存できません（%1）").arg(f.Error));
  // The preview goes while the buffer still holds what it shows.
  EraseCopyPreview(box);
  box.P_Switch = true;
  store.CopyData_cls();
  store.FDDStrList.clear();
  box.SwitchCommand(dtTateguHani);
  box.S_button = none;
  box.T_button = none;
  // The base point a save from Dstart used stays the saved one (the cancel clears Msold2).
  if (han) box.Msold2 = base;
  box.Paint_original(false);
  return true;
}

QString ShapeFileNameOf(const QString& chosen) {
  if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
  return chosen + QStringLiteral(".sk3");
}

void RegisterShapeSaveCommands(HandlerTable& t) {
  t.RegisterPress("dtZukeiHozon_MouseDown", SaveDown);
  t.RegisterMove("dtZukeiHozon_MouseMove", SaveMove);
  t.RegisterRelease("dtZukeiHozon_MouseUp", SaveUp);
}

}  // namespace kelvo
