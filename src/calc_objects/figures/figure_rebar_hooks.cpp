// The figure generator's rebar hooks (kinds 91 to 94): a leg and its bend, drawn without texts.
#include "calc_objects/figures/figure_generator.h"

#include "geometry/point_angle.h"

namespace kelvo {

void TBuzaidanmenobj::BuildRebarHook(uint8_t kind, double R, double L, Rdata& leg, Rdata& bend) {
  leg = Rdata();
  bend = Rdata();
  leg.ztyp = DrSen;
  bend.ztyp = Dren;
  bend.r = R;
  bend.henpei = 1;
  // Mirrored hooks (2, 3) bend the other way from the base point, where the bar ends.
  const double side = kind >= 2 ? -1 : 1;
  if (kind % 2 == 0) {
    leg.x1 = leg.x2 = side * 2 * R;
    leg.y2 = -L;
    bend.kaisikaku = 0;
    bend.syurokaku = 180;
  } else {
    leg.x1 = side * R;
    leg.y1 = leg.y2 = R;
    leg.x2 = side * (R + L);
    bend.kaisikaku = kind == 1 ? 90 : 0;
    bend.syurokaku = kind == 1 ? 180 : 90;
  }
  bend.ex1 = side * R;
}

void TBuzaidanmenobj::RebarHookFigure(uint8_t kind) {
  Ki_x = px1;
  Ki_y = py1;
  if (sh == 0 || sb == 0 || kind > 3) return;
  Rdata leg, bend;
  BuildRebarHook(kind, sb, sh, leg, bend);
  const auto place = [&](double& x, double& y) {
    Tpointdbl p{x, y};
    if (katamuki != 0) p = RotateExact(katamuki, x, y);
    x = Ki_x + p.x;
    y = Ki_y + p.y;
  };
  place(leg.x1, leg.y1);
  place(leg.x2, leg.y2);
  place(bend.ex1, bend.ey1);
  // The arc's angles count from its tilt, so turning it is turning the tilt.
  if (katamuki != 0) bend.katamuki = katamuki;
  Out.BuzaiData = {leg, bend};
}

}  // namespace kelvo
