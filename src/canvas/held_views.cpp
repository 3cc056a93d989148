// The held view (a fixed display range the paper fits return to) and the text search that hands
// the search form one ready-made view per found text.
#include "canvas/cad_box.h"

#include "geometry/point_angle.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {

// Keeps a second, held copy of the seven numbers of the shown view, paired with them through
// HeldViewFields. While FView_hani_Kotei is off, the held copy follows the shown view here; once
// it is on, only an explicit view changes it. The text search builds views as strings of the same
// seven numbers, and applying one writes the shown fields and repaints.
void TcadBox::Ldbai_keisanKotei() {
  if (FView_hani_Kotei) return;
  for (auto [held, shown] : HeldViewFields()) *held = *shown;
}

void TcadBox::Ldbai_koteiinput(double& _bairitu, double& _center_x, double& _center_y, double& _Left_x,
                               double& _Left_y, double& _Right_x, double& _Right_y) const {
  _bairitu = Fbairitu;
  _center_x = center_x;
  _center_y = center_y;
  _Left_x = left_x;
  _Left_y = left_y;
  _Right_x = Right_x;
  _Right_y = Right_y;
}

void TcadBox::Ldbai_koteioutput(double _bairitu, double _center_x, double _center_y, double _Left_x, double _Left_y,
                                double _Right_x, double _Right_y) {
  // With the flag on, Ldbai_keisanKotei no longer overwrites these values. The shown view stays as
  // it is.
  FView_hani_Kotei = true;
  const double view[7] = {_bairitu, _center_x, _center_y, _Left_x, _Left_y, _Right_x, _Right_y};
  size_t i = 0;
  // The array is matched by position, so HeldViewFields must yield scale, centre, left and right
  // in this order.
  for (auto [held, shown] : HeldViewFields()) *held = view[i++];
}

void TcadBox::TextKensaku_input(const QString& kensastr, QStringList& Myslist, int32_t _haba, int32_t kensatyp) {
  // An empty key leaves the caller's earlier results in the list.
  if (kensastr.isEmpty()) return;
  Myslist.clear();
  const Tdrawinp& store = MyDraw1();
  const QString key = Trim(kensastr);
  for (const Rdata& d : store.Fdata) {
    // The group and layer bounds are tested before LayerIndex uses them.
    if (d.ztyp != DrMozi || d.glp >= kGroups || d.lay >= kLayers) continue;
    if (store.FRead_Check[LayerIndex(d.glp, d.lay)] == 0) continue;
    if (d.s < 0 || d.s >= store.FStrList.size()) continue;
    const QString text = Trim(store.FStrList[d.s]);
    // Type 0 wants the whole text equal, type 1 a part of it; another type takes every text.
    if (kensatyp == 0 && key != text) continue;
    if (kensatyp == 1 && !text.contains(key)) continue;
    double r = PointDistance(d.mx1, d.my1, d.mx2, d.my2) * 0.5;
    if (r < _haba) r = _haba;
    const double cx = d.mx1 + (d.mx2 - d.mx1) * 0.5, cy = d.my1 + (d.my2 - d.my1) * 0.5;
    // The view of the box from cx - r to cx + r, cy to cy + 0.011: its width decides the scale.
    const double left = cx - r, right = cx + r, bottom = cy, top = cy + 0.011;
    double w = std::fabs(left - right), h = std::fabs(top - bottom);
    if (w < 1e-4 || h < 1e-4) w = h = 1e-4;
    // On a 1000 by 800 canvas, r = 50 gives min(1000 / 100, 800 / 0.011) = 10, so the view is 100
    // wide and 80 high.
    double s = std::min(cadbox_width / w, cadbox_height / h);
    if (s > 100000) s = 100000;
    else if (s < 1e-5) s = 1e-5;
    const double vx = left + w / 2, vy = bottom + h / 2;
    const double hw = cadbox_width / 2 / s, hh = cadbox_height / 2 / s;
    Myslist.append(Format(QStringLiteral("%g,%g,%g,%g,%g,%g,%g"),
                          {s, vx, vy, vx - hw, vy - hh, vx + hw, vy + hh}));
  }
}

void TcadBox::TextKensaku_output(double _bairitu, double _center_x, double _center_y, double _Left_x, double _Left_y,
                                 double _Right_x, double _Right_y) {
  const double view[7] = {_bairitu, _center_x, _center_y, _Left_x, _Left_y, _Right_x, _Right_y};
  size_t i = 0;
  for (auto [held, shown] : HeldViewFields()) {
    // A held view moves along with the shown one; the index advances only in the next statement.
    if (FView_hani_Kotei) *held = view[i];
    *shown = view[i++];
  }
  Paint_original(false);
}

}  // namespace kelvo
