// Fixtures of the site-area tests: text styles with round sizes, settings with every field the
// tables read, and the element-by-element check of a table.
#pragma once

#include "calc_objects/areas/site_area.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace kelvo::test {

// Every style 2 mm per full-width character (1 mm half width), 3 mm high, no spacing.
inline std::vector<Rmoziretu2> RoundStyles() {
  std::vector<Rmoziretu2> s(61);
  for (Rmoziretu2& m : s) {
    m.Haba = 20;
    m.takasa = 30;
    m.Pitch = 0;
  }
  return s;
}

// Metres, whole lengths, rounding to nearest, row height 6, distinct pens and style.
inline RFirstData22Rec SiteSettings() {
  RFirstData22Rec r;
  r.Sikichi_fgo = QStringLiteral("Pt-");
  r.SMen_Ban = 1;
  r.Sikichi_hyouziketa = 0;
  r.Sikichi_tani = 1;
  r.SYa_Typ = 2;
  r.SGen_Typ = 3;
  r.SGen_Hyouzi = 1;
  r.susiki_zatyp = 0;
  r.sencol_no = 4;
  r.hyocol_no = 6;
  r.enco1_no = 7;
  r.str_no = 4;
  r.Sikichi_h = 6;
  r.clip_out = false;
  r.kiri_age = 2;
  return r;
}

// A table element expected: a text (str set) or a line (str null).
struct TableElement {
  double x1, y1, x2, y2;
  const char16_t* str = nullptr;
};

// Checks kind, coordinates, string, style, pens, group and layer of every element in order.
inline void ExpectTableElements(const std::vector<Rdata>& data, const QStringList& strs,
                                const std::vector<TableElement>& want, uint8_t style, uint8_t linePen,
                                uint8_t group, uint8_t layer) {
  ASSERT_EQ(data.size(), want.size());
  int32_t strings = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    const Rdata& d = data[i];
    const TableElement& w = want[i];
    EXPECT_EQ(d.glp, group);
    EXPECT_EQ(d.lay, layer);
    EXPECT_EQ(d.typ, 1);
    if (w.str != nullptr) {
      ASSERT_EQ(d.ztyp, DrMozi);
      EXPECT_EQ(d.col, 1);
      EXPECT_EQ(d.no, style);
      EXPECT_EQ(d.y_t, 0);
      EXPECT_EQ(d.kakudo, 0);
      ASSERT_EQ(d.s, strings);
      EXPECT_EQ(strs.at(d.s), QString::fromUtf16(w.str));
      ++strings;
      EXPECT_NEAR(d.mx1, w.x1, 1e-9);
      EXPECT_NEAR(d.my1, w.y1, 1e-9);
      EXPECT_NEAR(d.mx2, w.x2, 1e-9);
      EXPECT_NEAR(d.my2, w.y2, 1e-9);
    } else {
      ASSERT_EQ(d.ztyp, DrSen);
      EXPECT_EQ(d.col, linePen);
      EXPECT_NEAR(d.x1, w.x1, 1e-9);
      EXPECT_NEAR(d.y1, w.y1, 1e-9);
      EXPECT_NEAR(d.x2, w.x2, 1e-9);
      EXPECT_NEAR(d.y2, w.y2, 1e-9);
    }
  }
  EXPECT_EQ(strs.size(), strings);
}

inline void ExpectTable(const TSikichiMenobj& o, const std::vector<TableElement>& want, uint8_t style,
                        uint8_t linePen, uint8_t group, uint8_t layer) {
  ExpectTableElements(o.HyouData, o.HyouStrData, want, style, linePen, group, layer);
}

}  // namespace kelvo::test
