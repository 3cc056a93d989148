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
  store.TurnJournal(box.FButonType == dtIdoFree ? 1 : 0);
  store.senmozikaku();
  box.Paint_original(false);
  if (box.FButonType == dtHachi2ten || box.FButonType == dtHachiTen)
    box.PostPanelMessage(panel_note::kUndoDone);
  box.ShowCanvasMessage(QStringLiteral(" 完  了 "), false);
}

namespace {

// Sakuzyo's deletion, with the redraw when `draw`.
void DeleteSelected(TcadBox& box, bool _Han, bool _Dcls, bool draw) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  if (_Dcls) store.Dcls();
  box.HideRingCursor();
  box.Ring_Switch = true;
  if (_Han) box.FHaniAka_Cyu = false;
  store.data_sakuzyo3();
  store.senmozikaku();
  if (draw) box.Drawit(false, false);
}

void ForStep(TcadBox& box, size_t records, bool draw) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;  // as Sakuzyo: nothing deleted, no step begun
  store.Dcls();
  // Grown once: a journal that grew again at the additions would be copied into fresh memory.
  store.ReserveJournal(records);
  DeleteSelected(box, false, false, draw);
}

}  // namespace

void Sakuzyo(TcadBox& box, bool _Han, bool /*sakugaHan*/, bool _Dcls) { DeleteSelected(box, _Han, _Dcls, true); }

void SakuzyoForStep(TcadBox& box, size_t records) { ForStep(box, records, true); }

void SakuzyoForStepUndrawn(TcadBox& box, size_t records) { ForStep(box, records, false); }

}  // namespace kelvo
