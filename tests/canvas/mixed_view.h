// Pictures of a canvas for the tests that compare them: a mixed drawing in and around the view,
// and where two pictures differ.
#pragma once

#include "canvas/cad_box.h"
#include "support/picture_differences.h"

#include <QImage>

#include <random>

namespace kelvo::test {

// A mixed drawing: lines of every type running in and out of the view, arcs whose centres lie
// far outside, flattened ones, points, texts, a shown-only layer and selected elements, in and
// around a view of 250 x 250 world millimetres.
inline void FillMixed(TcadBox& box, uint32_t seed, int count = 400) {
  Tdrawinp& store = box.MyDraw1();
  box.FMyMoziRetu()[1].takasa = 40, box.FMyMoziRetu()[1].Haba = 40;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(-40, 290), len(-60, 60), unit(0, 1);
  store.FRead_Check[LayerIndex(0, 1)] = 1;
  for (int i = 0; i < count; ++i) {
    Rdata d;
    d.glp = 0, d.lay = static_cast<uint8_t>(rng() % 3);
    d.col = static_cast<uint8_t>(1 + rng() % 10), d.typ = static_cast<uint8_t>(1 + rng() % 9);
    d.flg = rng() % 8 == 0 ? 1 : 0;
    const double x = pos(rng), y = pos(rng);
    switch (rng() % 5) {
      case 0: case 1:
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + len(rng) * (rng() % 6 == 0 ? 8 : 1), d.y2 = y + len(rng);
        break;
      case 2:
        d.ztyp = Dren;
        d.ex1 = x + (rng() % 5 == 0 ? 400 : 0), d.ey1 = y, d.r = 2 + 60 * unit(rng) + (d.ex1 > 300 ? 300 : 0);
        d.henpei = rng() % 4 == 0 ? 0.4 : 1, d.katamuki = 360 * unit(rng);
        d.kaisikaku = 360 * unit(rng), d.syurokaku = rng() % 3 == 0 ? d.kaisikaku : 360 * unit(rng);
        break;
      case 3:
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
        break;
      default:
        d.ztyp = DrMozi;
        d.no = 1;
        d.mx1 = x, d.my1 = y, d.mx2 = x + 25, d.my2 = y + len(rng) / 4;
        d.kakudo = rng() % 3 == 0 ? 360 * unit(rng) : 0;
        d.y_t = rng() % 5 == 0 ? 32 : 0;  // some vertical
        store.FStrList.append(rng() % 2 ? QStringLiteral("壁ABC") : QStringLiteral("Ab12 長い文字列 xyz"));
        d.s = static_cast<int32_t>(store.FStrList.size() - 1);
        break;
    }
    store.cdata_add(d);
  }
  store.Dcls();
}

}  // namespace kelvo::test
