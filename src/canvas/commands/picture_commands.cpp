// The picture commands: a click picks a picture, an XOR frame follows the pointer, the next click
// moves or resizes it; delete, front and back act on the click that picks. A deletion is an undo
// step of its own (the store keeps the picture beside the journal); moves and restacking are none.
#include "canvas/commands/picture_commands.h"

#include "canvas/commands/command_support.h"
#include "platform/gui/dialogs.h"
#include "render/pictures.h"

#include <cmath>

namespace kelvo {
namespace {

constexpr uint32_t kFrameColour = 0xC0C0C0;

QString PromptPoint() { return QStringLiteral("作図点指示    ") + ClickLegendShort(); }
QString PromptPick() { return QStringLiteral("画像指示"); }

// The picked slot while it still holds a picture; null otherwise.
RBitMapData* Picked(TcadBox& box) {
  const int32_t i = box.DelsenNo2;
  if (i < 0 || i >= kPictureSlots) return nullptr;
  RBitMapData& s = box.MyDraw1().MyBitMapData[i];
  return s.FileName.isEmpty() || s.imageNo == 0 ? nullptr : &s;
}

void InvalidateFrame(TcadBox& box, const RBitMapData& s) {
  box.InvalidateWorldRect(std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2));
}

// The rubber frame in XOR (solid, width 1, showing $C0C0C0 on the background); drawn twice it is gone.
void XorFrame(TcadBox& box, double x1, double y1, double x2, double y2) {
  XorPen(box, kFrameColour, 1);
  box.BoxSenTod3(x1, y1, x2, y2, 0, 1, 0);
  box.pen.mode = PenMode::Copy;
}

// The frame on the screen for the running command: the move command's at (Hb_x, Hb_y)-(su_x,
// su_y), the resize command's from the fixed corner Dold to (su_x, su_y).
void ShownFrame(TcadBox& box) {
  if (box.FButonType == dtpictureKakudai) XorFrame(box, box.Dold.x, box.Dold.y, box.su_x, box.su_y);
  else XorFrame(box, box.Hb_x, box.Hb_y, box.su_x, box.su_y);
}

void EraseShownFrame(TcadBox& box) {
  if (!box.P_Switch) ShownFrame(box);
}

// A move with no button held in move and resize: the prompt of the phase; with a picture picked
// the frame on the screen is erased and true returned, so that the caller places it anew.
bool FrameFollows(TcadBox& box, TShiftState shift) {
  if (!PlainMove(shift)) return false;
  if (!box.S_Switch) {
    box.Msg(PromptPick());
    return false;
  }
  box.Msg(PromptPoint());
  EraseShownFrame(box);
  return true;
}

// Draws the frame at its new corners and marks it as on the screen.
void ShowFrame(TcadBox& box) {
  ShownFrame(box);
  box.HHkakudo = box.SunPo.H_kakudo;
  box.P_Switch = false;
}

// The press of move and resize: a free or a read point, the move command's with the offset. False
// when a right press read nothing: the press is dropped (and the move command reports the
// empty right click to the main window).
bool PointPress(TcadBox& box, TShiftState shift, double X, double Y, bool move) {
  if (!MapButton(box, shift, ButtonMap::A)) return false;
  box.Kold = {X, Y};
  if (box.S_button == L) {
    const Tpointdbl o = move ? OffsetVector(box) : Tpointdbl{0, 0};
    box.Dstart = {X + o.x, Y + o.y};
    return true;
  }
  if (move) box.FMhan1 = 0;
  double px = X, py = Y;
  if (!ReadPoint(box, px, py)) {
    box.S_button = none;
    if (move) box.FMhan1 = 1;
    return false;
  }
  const Tpointdbl o = move ? OffsetVector(box) : Tpointdbl{0, 0};
  box.Dstart = {px + o.x, py + o.y};
  box.MarkHitPoint(0, px, py);
  return true;
}

// ---- Move ------------------------------------------------------------------------------------

void MoveDown(TcadBox& box, TShiftState shift, double X, double Y) { PointPress(box, shift, X, Y, true); }

void MoveMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    EraseShownFrame(box);
    box.Hb_x = box.Hb_y = box.su_x = box.su_y = 0;
    box.P_Switch = true;
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  if (!FrameFollows(box, shift)) return;
  box.Hb_x = X + box.SunPo.H_D1.x, box.Hb_y = Y + box.SunPo.H_D1.y;
  box.su_x = X + box.SunPo.H_D2.x, box.su_y = Y + box.SunPo.H_D2.y;
  box.Dold = {X, Y};
  ShowFrame(box);
}

void MoveUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.S_Switch) {
    // The whole canvas is drawn again; the frame leaves first, so that no XOR figure is left
    // counted as shown.
    EraseShownFrame(box);
    PictureMoveTo(box, box.Dstart.x, box.Dstart.y);
    box.S_Switch = false;
    box.P_Switch = true;
    box.pen.mode = PenMode::Copy;
    box.S_button = none;
  } else if (PictureHit(box, box.Dstart.x, box.Dstart.y)) {
    box.S_Switch = true;
    box.PostPanelMessage(panel_note::kPictureChanged);
  }
}

// ---- Resize ----------------------------------------------------------------------------------

void ResizeDown(TcadBox& box, TShiftState shift, double X, double Y) { PointPress(box, shift, X, Y, false); }

void ResizeMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureVoidsPress(box, shift, X, Y) || !FrameFollows(box, shift)) return;
  box.su_x = X, box.su_y = Y;
  PictureAspect(box, box.su_x, box.su_y, box.Dold.x, box.Dold.y);
  box.Hb_x = X, box.Hb_y = Y;
  ShowFrame(box);
}

void ResizeUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    if (PictureHit(box, box.Dstart.x, box.Dstart.y)) box.S_Switch = true;
    return;
  }
  if (!box.Ring_Switch && box.aids.DrawRingCursor) box.aids.DrawRingCursor(box);
  box.Ring_Switch = true;
  EraseShownFrame(box);
  PictureAspect(box, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
  PictureSetFrame(box, box.Dstart.x, box.Dstart.y);
  box.pen.mode = PenMode::Copy;
  box.S_Switch = false;
  box.P_Switch = true;
  box.S_button = none;
  box.SunPo.b_x = box.Dstart.x - box.Dold.x;
  box.SunPo.b_y = box.Dstart.y - box.Dold.y;
  box.PostPanelMessage(panel_note::kStepDone);
}

// ---- Delete, front, back ---------------------------------------------------------------------

void PickDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (shift == ssLeft || shift == (ssLeft | ssShift) || shift == (ssLeft | ssCtrl)) {
    box.S_button = L;
    box.Dstart = {X, Y};
  } else {
    box.S_button = none;
  }
}

void PickMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureVoidsPress(box, shift, X, Y)) return;
  if (!box.S_Switch) box.Msg(PromptPick());
}

void PickUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none || box.S_Switch || !PictureHit(box, box.Dstart.x, box.Dstart.y)) return;
  if (box.FButonType == dtpictureDel) PictureDelete(box);
  else PictureFrontBack(box, box.FButonType == dtpicturezen ? 0 : 1);
  box.S_Switch = false;
  box.S_button = none;
  // The main window refreshes the group/layer bar's counts.
  box.FKomand_ichi = 49;
}

}  // namespace

bool pictureAdd(TcadBox& box, const QString& fname, QString* error) {
  Tdrawinp& store = box.MyDraw1();
  if (store.BitMap_Ban >= kPictureSlots) {
    // Every slot was handed out, but deletions freed some: squeezing them out (the last picture
    // moved to the back, which keeps the order) makes room, as a front or back operation would.
    int last = -1, held = 0;
    for (int i = 0; i < kPictureSlots; ++i)
      if (!store.MyBitMapData[i].FileName.isEmpty()) last = i, ++held;
    if (last >= 0 && held < kPictureSlots) store.BitMapdata_ZenHan(last, 0, 0, box.Fjpgtobmp);
  }
  const double side = box.SunPo.FmP_x;
  QString reason;
  if (!store.BitMapdata_add(0, 0, side, side, box.FWriteGrupe_No(), box.FWriteReiya_No(), fname, box.SunPo.TateyokoHi,
                            box.Fjpgtobmp, &reason)) {
    // A caller that takes no reason leaves it to the user: a file that cannot be read says why.
    if (error) *error = reason;
    else if (!reason.isEmpty()) dialogs().message(reason, MsgKind::Error);
    return false;
  }
  int last = -1;
  for (int i = kPictureSlots - 1; i >= 0 && last < 0; --i)
    if (!store.MyBitMapData[i].FileName.isEmpty()) last = i;
  if (last < 0) return true;
  InvalidateFrame(box, store.MyBitMapData[last]);
  if (PictureHit(box, 0.1, 0.1)) {
    box.S_Switch = true;
    box.PostPanelMessage(panel_note::kPictureChanged);
  }
  return true;
}

void picture_cls(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  for (const RBitMapData& s : store.MyBitMapData)
    if (s.imageNo != 0) InvalidateFrame(box, s);
  store.BitMapdata_cls();
  box.pictureRenderings.Clear();
}

bool PictureHit(TcadBox& box, double x, double y) {
  const int i = PictureSlotAt(box.MyDraw1(), x, y);
  if (i < 0) return false;
  const RBitMapData& s = box.MyDraw1().MyBitMapData[i];
  box.SunPo.b_x = std::fabs(s.x1 - s.x2);
  box.SunPo.b_y = std::fabs(s.y1 - s.y2);
  box.DelsenNo2 = i;
  box.Dold = box.Kold = {s.x1, s.y1};
  return true;
}

void PictureMoveTo(TcadBox& box, double x, double y) {
  RBitMapData* s = Picked(box);
  if (!s) return;
  s->x1 = x + box.SunPo.H_D1.x, s->y1 = y + box.SunPo.H_D1.y;
  s->x2 = x + box.SunPo.H_D2.x, s->y2 = y + box.SunPo.H_D2.y;
  box.Paint_original(true);
}

void PictureSetFrame(TcadBox& box, double x, double y) {
  RBitMapData* s = Picked(box);
  if (!s) return;
  InvalidateFrame(box, *s);
  s->x1 = box.Dold.x, s->y1 = box.Dold.y;
  s->x2 = x, s->y2 = y;
  InvalidateFrame(box, *s);
}

void PictureAspect(TcadBox& box, double& x, double& y, double x0, double y0) {
  if (box.DelsenNo2 < 0 || box.DelsenNo2 >= kPictureSlots || box.SunPo.TateyokoHi != 1) return;
  const double r = box.MyDraw1().MyBitMapData[box.DelsenNo2].Hi_ritu;
  y = r == 0 ? y0 : (x - x0) / r + y0;
}

void PictureDelete(TcadBox& box) {
  RBitMapData* s = Picked(box);
  if (!s) return;
  const RBitMapData old = *s;
  // A step of its own, as an element's deletion is: the undo puts the picture back.
  box.MyDraw1().BitMapdata_StepDel(box.DelsenNo2);
  InvalidateFrame(box, old);
}

void PictureFrontBack(TcadBox& box, uint8_t typ) {
  RBitMapData* s = Picked(box);
  if (!s) return;
  const RBitMapData old = *s;
  box.MyDraw1().BitMapdata_ZenHan(box.DelsenNo2, typ, 0, box.Fjpgtobmp);
  InvalidateFrame(box, old);
}

void RegisterPictureCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtpictureMove_MouseDown", MoveDown);
  t.RegisterMove("dtpictureMove_MouseMove", MoveMove);
  t.RegisterRelease("dtpictureMove_MouseUp", MoveUp);
  t.RegisterPress("dtpictureKakudai_MouseDown", ResizeDown);
  t.RegisterMove("dtpictureKakudai_MouseMove", ResizeMove);
  t.RegisterRelease("dtpictureKakudai_MouseUp", ResizeUp);
  t.RegisterPress("dtpictureDel_MouseDown", PickDown);
  t.RegisterMove("dtpictureDel_MouseMove", PickMove);
  t.RegisterRelease("dtpictureDel_MouseUp", PickUp);
}

}  // namespace kelvo
