// A command board with a small drawing for the polygon range and range exclusion tests: element
// builders, a filter that takes everything, and a ledger of the segments drawn through the
// canvas's figures in XOR and in the background colour.
#pragma once

#include "canvas/commands/command_board.h"
#include "canvas/selection/selection_fixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace kelvo::test {

struct RangeBoard : CommandBoard {
  using Key = std::tuple<double, double, double, double>;
  std::map<Key, int> xorCounts;  // XOR drawings of each segment, ends in a fixed order
  std::set<Key> paintedOver;     // segments painted in the background colour in copy mode
  std::vector<GdiCall> log;

  RangeBoard() {
    box->SunPo.SyoukyoTyp.set();
    box->SunPo.SyoukyoTyp.reset(SakNanameSen);
    box->SunPo.SyoukyoTyp.reset(SakMoziMei);
    box->drawSettings.Color = 0x000000;
    box->drawSettings.FSentakucol = 0x0000FF;
    box->drawSettings.FSentakucol2 = 0x00FFFF;
    box->Pen_color()[1] = 0x00FF00;
    box->FDridoL1 = 40;  // drag distances of the gestures, in pixels
    box->FDridoL2 = 40;
    auto seg = box->figures.SenTos;
    box->figures.SenTos = [this, seg](TcadBox& b, double x1, double y1, double x2, double y2, uint8_t t) {
      const Key k = std::min(Key{x1, y1, x2, y2}, Key{x2, y2, x1, y1});
      const bool empty = x1 == x2 && y1 == y2;  // a line leaves out its end pixel: nothing drawn
      if (empty) {
      } else if (b.pen.mode == PenMode::Xor) ++xorCounts[k];
      else if (b.pen.color == b.drawSettings.Color) paintedOver.insert(k);
      if (seg) seg(b, x1, y1, x2, y2, t);
    };
  }
  int32_t Add(const Rdata& d) {
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(box->MyDraw1().Fdata.size() - 1);
  }
  int32_t AddText(const QString& s, double x, double y, double len) {
    Tdrawinp& st = box->MyDraw1();
    st.FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = 1, d.no = 1;
    d.mx1 = x, d.my1 = y, d.mx2 = x + len, d.my2 = y;
    d.s = static_cast<int32_t>(st.FStrList.size() - 1);
    return Add(d);
  }
  // A text of style 1 whose glyphs are 5 mm high, so that a click in its frame picks it.
  int32_t AddPickableText(double x, double y) {
    box->FMyMoziRetu()[1].takasa = 50;
    box->FMyMoziRetu()[1].Haba = 50;
    return AddText(QStringLiteral("壁"), x, y, 20);
  }
  void Ready(bool smooth) {
    box->drawSettings.FDi2D_han = smooth;
    box->MyDraw1().Dcls();
    box->Drawit(false, false);
  }
  Rdata& At(int32_t i) { return box->MyDraw1().Fdata[static_cast<size_t>(i)]; }
  uint8_t Flg(int32_t i) { return At(i).flg; }
  // The segments drawn an odd number of times in XOR: what is still on the screen.
  std::set<Key> XorLeft() const {
    std::set<Key> out;
    for (const auto& [k, n] : xorCounts)
      if (n % 2 != 0) out.insert(k);
    return out;
  }
  void Record() {
    log.clear();
    box->contextLog = &log;
  }
  // Whether a recorded drawing call used the pen colour (in copy mode).
  bool DrewWith(uint32_t colour) const {
    return std::any_of(log.begin(), log.end(), [colour](const GdiCall& c) {
      return c.name != "MoveTo" && c.name != "Antialias" && c.pen.mode == PenMode::Copy && c.pen.color == colour;
    });
  }
  ~RangeBoard() { box->contextLog = nullptr; }
};

}  // namespace kelvo::test
