// The shape loader's defaults, shared conversions, extent accumulators and widening.
#include "shapes/shape_loader.h"

#include "platform/charset.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ShapeLoader, FreshLoaderHoldsTheDefaultStylesAndAnEmptyBox) {
  TjwZukeiData z;
  struct Row {
    int style;
    uint32_t col;
    uint16_t size;
    int16_t pitch;
  } rows[] = {{0, 0x808080, 20, 1}, {1, 0xFFFF00, 20, 1}, {3, 0xFFFFFF, 30, 2}, {7, 0x00FFFF, 40, 5},
              {10, 0xFF00FF, 60, 5}, {11, 0xFF0000, 60, 5}, {12, 0xFFFF00, 30, 2}, {60, 0xFFFF00, 30, 2}};
  // Each row's one size is checked against both Haba and takasa, so the default characters are
  // square. Pcol, PBcol, the font and Futosa are the same for the styles listed and stay out of
  // the table.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.style);
    const Rmoziretu2& m = z.MyMoziRetu[r.style];
    EXPECT_EQ(m.col, r.col);
    EXPECT_EQ(m.Haba, r.size);
    EXPECT_EQ(m.takasa, r.size);
    EXPECT_EQ(m.Pitch, r.pitch);
    EXPECT_EQ(m.Pcol, 0u);
    EXPECT_EQ(m.PBcol, 0xFFFFFFu);
    // The font name is stored as CP932 bytes, so it is decoded before it is compared with the
    // UTF-16 literal.
    EXPECT_EQ(FromCp932(m.fontname.bytes()), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(m.Futosa, 0);
  }
  // Widening must leave an empty box alone: with no element counted, the four edges stay exactly 0
  // and gain no margin.
  z.WidenBox();
  EXPECT_EQ(z.count, 0);
  EXPECT_EQ(z.Left_x, 0);
  EXPECT_EQ(z.Right_x, 0);
  EXPECT_EQ(z.Left_y, 0);
  EXPECT_EQ(z.Right_y, 0);
}

TEST(ShapeLoader, ConvertsPackedGroupsLineTypesAndPens) {
  // The high four bits hold the group and the low four the layer, so 0x3A splits into 3 and 10.
  EXPECT_EQ(TjwZukeiData::GroupOfByte(0x3A), 3);
  EXPECT_EQ(TjwZukeiData::LayerOfByte(0x3A), 10);
  EXPECT_EQ(TjwZukeiData::GroupOfByte(0x0A), 0);
  EXPECT_EQ(TjwZukeiData::LayerOfByte(0x0A), 10);
  EXPECT_EQ(TjwZukeiData::GroupOfByte(0x25), 2);
  // Bits above the low four do not reach the layer: 0x125 still gives 5.
  EXPECT_EQ(TjwZukeiData::LayerOfByte(0x125), 5);
  // Line types are held to 1..9 and pens to 1..10, so 0 rises to 1 while 12 falls to 9 as a type
  // and 15 falls to 10 as a pen.
  const std::pair<uint16_t, uint8_t> types[] = {{0, 1}, {1, 1}, {9, 9}, {12, 9}, {0xFFFF, 9}};
  for (auto [in, out] : types) EXPECT_EQ(TjwZukeiData::ClampLineType(in), out) << in;
  const std::pair<uint16_t, uint8_t> pens[] = {{0, 1}, {1, 1}, {2, 2}, {9, 9}, {10, 10}, {15, 10}};
  for (auto [in, out] : pens) EXPECT_EQ(TjwZukeiData::ClampPenColour(in), out) << in;
}

TEST(ShapeLoader, BoxOfEachKindBeforeAndAfterWidening) {
  {
    TjwZukeiData z;
    z.ExtendBoxBySegment(0, 0, 10, 0);
    z.WidenBox();
    // The figures fit a margin of a fifth of the width taken one side after the other: 0 - 2 on
    // the left, then 10 + 12 / 5 = 12.4 on the right. The height is 0, so y gains nothing.
    EXPECT_DOUBLE_EQ(z.Left_x, -2);
    EXPECT_DOUBLE_EQ(z.Right_x, 12.4);
    EXPECT_EQ(z.Left_y, 0);
    EXPECT_EQ(z.Right_y, 0);
  }
  {
    TjwZukeiData z;
    Rdata t;
    t.ztyp = DrMozi;
    t.mx2 = 10, t.my2 = 5;
    z.ExtendBoxByElement(t);
    // A text's box gets 1 on each side as it is added, without WidenBox.
    EXPECT_EQ(z.Left_x, -1);
    EXPECT_EQ(z.Left_y, -1);
    EXPECT_EQ(z.Right_x, 11);
    EXPECT_EQ(z.Right_y, 6);
  }
  // A whole circle or ellipse: its square of the longer radius, whatever the tilt.
  const struct {
    // The reach is r times the larger of 1 and henpei: with r = 3, a henpei of 0.5 still gives 3
    // and a henpei of 2 gives 6.
    double henpei, reach;
  } circles[] = {{0.5, 3}, {1, 3}, {2, 6}};
  for (const auto& c : circles) {
    TjwZukeiData z;
    z.ExtendBoxByArc(10, 10, 3, 0, 0, c.henpei, 30);
    EXPECT_DOUBLE_EQ(z.Left_x, 10 - c.reach) << c.henpei;
    EXPECT_DOUBLE_EQ(z.Right_y, 10 + c.reach) << c.henpei;
  }
  {
    // A quarter arc: its ends and the points between.
    TjwZukeiData z;
    z.ExtendBoxByArc(0, 0, 10, 0, 90, 1, 0);
    // The ends come from sines and cosines, and the cosine of 90 degrees is not exactly 0 in
    // floating point, hence the tolerance.
    EXPECT_NEAR(z.Left_x, 0, 1e-9);
    EXPECT_NEAR(z.Right_x, 10, 1e-9);
    EXPECT_NEAR(z.Right_y, 10, 1e-9);
    EXPECT_NEAR(z.Left_y, 0, 1e-9);
  }
  {
    // A symbol segment along the x axis sets a box as tall as it is long.
    TjwZukeiData z;
    z.ExtendBoxBySymbolSegment(0, 5, 8, 5);
    EXPECT_EQ(z.Left_x, 0);
    EXPECT_EQ(z.Right_x, 8);
    EXPECT_EQ(z.Left_y, -4);
    EXPECT_EQ(z.Right_y, 4);
  }
}

TEST(ShapeLoader, LayoutByExtensionIgnoresCase) {
  EXPECT_EQ(NativeShapeLayoutOf(QStringLiteral("/a/b.sk3")), NativeShapeLayout::Current);
  EXPECT_EQ(NativeShapeLayoutOf(QStringLiteral("/a/B.SK3")), NativeShapeLayout::Current);
  EXPECT_EQ(NativeShapeLayoutOf(QStringLiteral("x.Sk2")), NativeShapeLayout::OldWide);
  EXPECT_EQ(NativeShapeLayoutOf(QStringLiteral("x.skt")), NativeShapeLayout::OldAnsi);
  EXPECT_EQ(NativeShapeLayoutOf(QStringLiteral("x.SKT")), NativeShapeLayout::OldAnsi);
}

}  // namespace
}  // namespace kelvo
