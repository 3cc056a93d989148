// A command board with texts for the commands that edit a placed text at a picked character:
// style 1 is 10 mm wide and high with no spacing, so half-width characters start every 5 mm.
#pragma once

#include "canvas/commands/command_board.h"
#include "canvas/commands/text/text_split_picks.h"
#include "geometry/point_angle.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>

namespace kelvo::test {

struct TextEditBoard : CommandBoard {
  TextEditBoard() {
    Rmoziretu2& st = box->FMyMoziRetu()[1];
    st.Haba = 100;
    st.takasa = 100;
    st.Pitch = 0;
    // The main window reads the click's results after the release; the canvas clears FMhan1 then.
    box->Mouse_up = [this](TcadBox& c, TMouseButton, TShiftState, double, double) {
      mhan1 = c.FMhan1;
      komand = c.FKomand_ichi;
    };
  }
  uint8_t mhan1 = 0;   // FMhan1 as the main window saw it after the last release
  int32_t komand = 0;  // FKomand_ichi as the main window saw it after the last release
  Tdrawinp& store() { return box->MyDraw1(); }
  // A text of style 1 from (x, y) along `angle`, `length` long (the half-width characters' length
  // when 0), on group 2 layer 4 with pen 6.
  int32_t AddText(const QString& s, double x, double y, double angle = 0, double length = 0) {
    if (length == 0) length = 5.0 * s.size();
    store().FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = 6, d.no = 1, d.glp = 2, d.lay = 4;
    d.kakudo = angle;
    d.mx1 = x, d.my1 = y;
    d.mx2 = x + length * std::cos(angle * kDegToRad), d.my2 = y + length * std::sin(angle * kDegToRad);
    if (angle == 0) d.mx2 = x + length, d.my2 = y;
    d.s = static_cast<int32_t>(store().FStrList.size() - 1);
    store().data_add(d);
    return static_cast<int32_t>(store().Fdata.size() - 1);
  }
  // Ends the set-up: no undo step pending and the display set current.
  void Ready() {
    store().Dcls();
    box->RebuildDisplaySet();
  }
  // The strings of the texts in store order.
  QStringList Texts() {
    QStringList out;
    for (const Rdata& d : store().Fdata)
      if (d.ztyp == DrMozi) out << StoredText(store(), d);
    return out;
  }
  const Rdata& At(int32_t i) { return store().Fdata[static_cast<size_t>(i)]; }
  // A press at one world point and the release at another.
  void PressRelease(double x1, double y1, double x2, double y2, TShiftState shift) {
    const TMouseButton b = shift >= 16 ? mbRight : mbLeft;
    box->MouseDown(b, shift, Px(x1), Py(y1));
    box->MouseUp(b, 0, Px(x2), Py(y2));
  }
};

}  // namespace kelvo::test
