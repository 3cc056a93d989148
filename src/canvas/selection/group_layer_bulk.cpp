// Copy, move, erase and swap of whole groups or layers through the copy buffer.
#include "canvas/selection/group_layer_bulk.h"

#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"

namespace kelvo {

void All_GlLayCopyMove(TcadBox& box, bool Gl_Syoti, uint8_t _Copy, uint8_t Mae_Gl, uint8_t Mae_Lay,
                       uint8_t Ato_Gl, uint8_t Ato_Lay) {
  Tdrawinp& store = box.MyDraw1();
  if (_Copy > 3) return;
  Mae_Gl &= 15, Mae_Lay &= 15, Ato_Gl &= 15, Ato_Lay &= 15;
  // Only the gathered source elements may carry the selection mark when the deletion runs.
  for (Rdata& d : store.Fdata)
    if (d.flg == 1) d.flg = 0;
  store.CopyData_cls();
  const bool swap = _Copy == 3;
  store.All_GlLay_Copyadd(Gl_Syoti, Mae_Gl, Mae_Lay, swap ? 1 : 0, swap ? Ato_Gl : 0, swap ? Ato_Lay : 0);
  uint8_t kind = 0;
  bool copyMove = false;
  if (_Copy == 0) {
    box.FHaniAka_Cyu = true;
    ALLCancel(box);
    kind = Gl_Syoti ? 2 : 1;
    copyMove = true;
  } else {
    Sakuzyo(box, true, true, true);
    kind = swap ? 0 : (Gl_Syoti ? 2 : 1);
  }
  if (_Copy != 2)
    store.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, kind, Ato_Gl, Ato_Lay, copyMove, 10, true, false);
  store.CopyData_cls();
}

}  // namespace kelvo
