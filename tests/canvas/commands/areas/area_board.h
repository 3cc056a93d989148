// A command board for the site and floor area inputs: every layer editable, scale 100, messages
// answered by a script, points the measuring snap reads and the count of a notification.
#pragma once

#include "canvas/commands/command_board.h"
#include "platform/gui/dialogs.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace kelvo::test {

struct AreaBoard : CommandBoard {
  ScopedScriptedDialogs dialogs;
  explicit AreaBoard(uint8_t pen) {
    box->MyDraw1().FRead_Check.fill(2);
    box->FGrupe_Scale().fill(100);
    box->FPencol = pen;
  }
  // A click one pixel beside (x, y), which the measuring snap reads as the point there.
  void Pick(double x, double y, TShiftState shift = 8) { Click(x + 1, y + 1, shift); }
  int Notes(int code) {
    const std::vector<int> p = Posted();
    return static_cast<int>(std::count(p.begin(), p.end(), code));
  }
  // Points on `lay` the measuring snap reads, added outside any undo step.
  void Points(std::initializer_list<std::pair<double, double>> ps, uint8_t lay = 0) {
    Tdrawinp& store = box->MyDraw1();
    for (const auto& [x, y] : ps) {
      Rdata d;
      d.ztyp = DrTen, d.col = 1, d.lay = lay;
      d.tx1 = x, d.ty1 = y;
      store.data_add(d);
    }
    store.Dcls();
    box->Paint_original(false);
  }
};

}  // namespace kelvo::test
