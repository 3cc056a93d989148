// Field-by-field comparison of two drawings for the native file tests, naming the part that differs.
#pragma once

#include "drawing/drawing.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo::test {

// Every element's stored bytes, in order.
inline std::vector<RdataBytes> ElementBytes(const Drawing& d) {
  std::vector<RdataBytes> out;
  for (const Rdata& e : d.store.Fdata) out.push_back(SerializeRdata(e));
  return out;
}

// Everything a native file carries beside the pictures.
inline void ExpectSameDrawing(const Drawing& a, const Drawing& b) {
  EXPECT_EQ(a.JwFile_Koment, b.JwFile_Koment);
  EXPECT_EQ(a.FPapa_No, b.FPapa_No);
  EXPECT_EQ(a.FGrupe_Scale, b.FGrupe_Scale);
  EXPECT_EQ(a.FWriteGrupe_No, b.FWriteGrupe_No);
  EXPECT_EQ(a.FWriteReiya_No, b.FWriteReiya_No);
  for (int n = 0; n < kTextStyles; ++n) EXPECT_TRUE(a.FMyMoziRetu[n] == b.FMyMoziRetu[n]) << "text style " << n;
  EXPECT_TRUE(a.pens == b.pens);
  for (int g = 0; g < kGroups; ++g) EXPECT_TRUE(a.Betanuri[g] == b.Betanuri[g]) << "fill of group " << g;
  EXPECT_TRUE(a.layerBar == b.layerBar);
  EXPECT_TRUE(a.names == b.names);
  EXPECT_TRUE(a.grid == b.grid);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.store.FRead_Check, b.store.FRead_Check);
  EXPECT_EQ(a.store.FStrList, b.store.FStrList);
  EXPECT_EQ(ElementBytes(a), ElementBytes(b));
}

}  // namespace kelvo::test
