// A canvas with a drawing for the selection tests: element builders, a filter that takes every
// kind and attribute, and the display set rebuilt after the elements are in.
#pragma once

#include "canvas/cad_box.h"
#include "../canvas_fixture.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kelvo::test {

inline Rdata SelLine(double x1, double y1, double x2, double y2, int col = 1, int typ = 1, int g = 0, int l = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = static_cast<uint8_t>(col), d.typ = static_cast<uint8_t>(typ);
  d.glp = static_cast<uint8_t>(g), d.lay = static_cast<uint8_t>(l);
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

inline Rdata SelArc(double cx, double cy, double r, double s = 0, double e = 0, double henpei = 1, double tilt = 0) {
  Rdata d;
  d.ztyp = Dren;
  d.col = 1, d.typ = 1;
  d.ex1 = cx, d.ey1 = cy, d.r = r, d.kaisikaku = s, d.syurokaku = e, d.henpei = henpei, d.katamuki = tilt;
  return d;
}

inline Rdata SelPoint(double x, double y, int col = 1) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = static_cast<uint8_t>(col);
  d.tx1 = x, d.ty1 = y;
  return d;
}

struct SelectionFixture : CanvasFixture {
  SelectionFixture() {
    box->SunPo.SyoukyoTyp.set();
    box->SunPo.SyoukyoTyp.reset(SakNanameSen);
    box->SunPo.SyoukyoTyp.reset(SakMoziMei);
  }
  Tdrawinp& store() { return box->MyDraw1(); }
  int32_t Add(const Rdata& d) {
    store().data_add(d);
    return static_cast<int32_t>(store().Fdata.size() - 1);
  }
  // A text of style 1 with its string, base from (x, y) to (x + len, y).
  int32_t AddText(const QString& s, double x, double y, double len = 20, int style = 1) {
    store().FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = static_cast<uint8_t>(style), d.no = static_cast<uint8_t>(style);
    d.mx1 = x, d.my1 = y, d.mx2 = x + len, d.my2 = y;
    d.s = static_cast<int32_t>(store().FStrList.size() - 1);
    return Add(d);
  }
  // Ends the set-up: no undo step pending, the display set of the view current.
  // The view shows (0, 0)-(250, 250), so that points and short lines are in the display set.
  void Ready() {
    box->ZoomToBox(0, 250, 250, 0);  // upper left, lower right
    store().Dcls();
    box->Drawit(false, false);
  }
  uint8_t Flg(int32_t i) { return store().Fdata[static_cast<size_t>(i)].flg; }
  std::vector<uint8_t> Flags() {
    std::vector<uint8_t> out;
    for (const Rdata& d : store().Fdata) out.push_back(d.flg);
    return out;
  }
};

}  // namespace kelvo::test
