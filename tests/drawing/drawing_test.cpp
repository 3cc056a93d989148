// The drawing document: a new drawing's values and what clearing keeps.
#include "drawing/drawing.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(Drawing, ClearEmptiesTheElementsAndKeepsStylesPensAndSheet) {
  Drawing d;
  d.store.Papa_w = 420;
  d.store.Papa_h = 297;
  Rdata line{};
  line.ztyp = DrSen;
  line.typ = 1;
  line.col = 1;
  line.x2 = 10;
  d.store.Filedata_add(line);
  d.FMyMoziRetu[3].takasa = 35;
  d.pens.Pen_color[1] = 0x0000FF;
  d.FGrupe_Scale[4] = 50;
  d.names.layer[5] = "壁";
  d.JwFile_Koment = "comment";

  d.Clear();

  EXPECT_TRUE(d.store.Fdata.empty());
  EXPECT_EQ(d.FGrupe_Scale[4], Drawing().FGrupe_Scale[4]);
  EXPECT_TRUE(d.names.layer[5].isEmpty());
  EXPECT_TRUE(d.JwFile_Koment.isEmpty());
  EXPECT_EQ(d.FMyMoziRetu[3].takasa, 35);
  EXPECT_EQ(d.pens.Pen_color[1], 0x0000FFu);
  EXPECT_EQ(d.store.Papa_w, 420);
  EXPECT_EQ(d.store.Papa_h, 297);
}

}  // namespace
}  // namespace kelvo
