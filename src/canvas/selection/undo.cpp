// Undo, redo and deletion of the selection.
#include "canvas/selection/undo.h"

namespace kelvo {

void Undo(TcadBox&) {}

void Undo2(TcadBox& box) {
  if (box.FButonType == dtMozi) {
    box.SwitchCommand(dtMozi);
  }
  if ((box.FButonType == dtFukusen || box.FButonType == dtFukuSenTanbu) && box.SunPo.Ren_kazu > 1)
    --box.SunPo.Ren_kazu;
  box.ShowCanvasMessage(QStringLiteral(" 処理中 "), false);
  Tdrawinp& store = box.MyDraw1();
  // A picture's deletion is the last step when the store still holds it: it is turned instead of
  // the (empty) journal.
  if (store.HasPictureStep()) store.TurnPictureStep();
  else store.TurnJournal(box.FButonType == dtIdoFree ? 1 : 0);
  store.senmozikaku();
  box.Paint_original(false);
  if (box.FButonType == dtHachi2ten || box.FButonType == dtHachiTen)
    box.PostPanelMessage(panel_note::kUndoDone);
  box.ShowCanvasMessage(QStringLiteral(" 完  了 "), false);
}

namespace {

// The deletion of the selection: with a new step first when `newStep` (its journal given room
// for `records` records at once), and the redraw when `draw`.
void DeleteSelected(TcadBox& box, bool _Han, bool newStep, size_t records, bool draw) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;  // nothing deleted, no step begun
  if (newStep) {
    store.Dcls();
    // Grown once: a journal that grew again at the additions would be copied into fresh memory.
    store.ReserveJournal(records);
  }
  box.HideRingCursor();
  box.Ring_Switch = true;
  if (_Han) box.FHaniAka_Cyu = false;
  store.data_sakuzyo3();
  store.senmozikaku();
  if (draw) box.Drawit(false, false);
}

}  // namespace

void Sakuzyo(TcadBox& box, bool _Han, bool /*sakugaHan*/, bool _Dcls) { DeleteSelected(box, _Han, _Dcls, 0, true); }

void SakuzyoForStep(TcadBox& box, size_t records, bool draw) { DeleteSelected(box, false, true, records, draw); }

}  // namespace kelvo
