// A command board for the text tests: every style 5 mm wide, 4 mm high with 1 mm spacing, style 4
// current, and a template text to add from.
#pragma once

#include "canvas/commands/command_board.h"
#include "canvas/commands/text/text_commit.h"

namespace kelvo::test {

struct TextBoard : CommandBoard {
  Tdrawinp& store = box->MyDraw1();
  TextBoard() {
    for (Rmoziretu2& s : box->FMyMoziRetu()) {
      s.Haba = 50;
      s.takasa = 40;
      s.Pitch = 10;
      s.col = 0x0000FF;
    }
    box->FMozi_No = 4;
  }
  // A listed line, so that a step of its own stands before the text.
  void OneLine() { box->AddLineEntity(store, 0, 0, 1, 1); }
  Rdata Template() {
    Rdata t;
    t.ztyp = DrMozi;
    t.mx1 = 1;
    t.my1 = 2;
    t.mx2 = 9;
    t.my2 = 2;
    t.kakudo = 30;
    t.no = 4;
    t.col = 6;
    t.glp = 9;
    t.lay = 11;
    t.flg = 1;
    t.Pflg = 2;
    t.mflg1 = 3;
    return t;
  }
  // A horizontal text of style 4 at (x, y) with its end measured, in group 1 layer 2; its index.
  int32_t PlainText(const QString& str, double x, double y, double angle = 0, uint8_t y_t = 0) {
    Rdata t;
    t.ztyp = DrMozi;
    t.mx1 = t.mx2 = x;
    t.my1 = t.my2 = y;
    t.kakudo = angle;
    t.no = 4;
    t.col = 4;
    t.glp = 1;
    t.lay = 2;
    t.y_t = y_t;
    MoziAddAndRefresh(*box, t, str, true);
    return static_cast<int32_t>(store.Fdata.size()) - 1;
  }
  // The same text, selected.
  int32_t SelectedText(const QString& str, double x, double y, double angle = 0, uint8_t y_t = 0) {
    const int32_t i = PlainText(str, x, y, angle, y_t);
    store.Fdata[static_cast<size_t>(i)].flg = 1;
    return i;
  }
};

}  // namespace kelvo::test
