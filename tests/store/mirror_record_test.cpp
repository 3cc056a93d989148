// The mirror of single records: how each kind is reflected across vertical, horizontal, oblique
// and degenerate lines, and the kinds and lines that give no mirror.
#include "store/mirror_record.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

Rdata Mirrored(Rdata d, double x1, double y1, double x2, double y2) {
  EXPECT_TRUE(MirrorRecord(MirrorAxisOf(x1, y1, x2, y2), d));
  return d;
}

TEST(MirrorRecord, EachKindFollowsItsRule) {
  // Two equal points give the vertical line through them.
  const Rdata p = Mirrored(Point(7, 1), 5, 3, 5, 3);
  EXPECT_DOUBLE_EQ(p.tx1, 3);
  EXPECT_DOUBLE_EQ(p.ty1, 1);

  // A point keeps its angles.
  Rdata pt = Point(1, 2);
  pt.tkakudo = 33, pt.yakakudo = 12;
  const Rdata q = Mirrored(pt, 0, 0, 10, 10);
  EXPECT_NEAR(q.tx1, 2, 1e-12);
  EXPECT_NEAR(q.ty1, 1, 1e-12);
  EXPECT_EQ(q.tkakudo, 33);
  EXPECT_EQ(q.yakakudo, 12);

  // A horizontal text across a vertical line stays horizontal and starts at its old end's image;
  // across a horizontal line it runs at 180 degrees.
  const Rdata tv = Mirrored(Text(6, 0, 9, 0, 0), 5, 0, 5, 10);
  EXPECT_DOUBLE_EQ(tv.mx1, 1);
  EXPECT_DOUBLE_EQ(tv.mx2, 4);
  EXPECT_DOUBLE_EQ(tv.kakudo, 0);
  const Rdata th = Mirrored(Text(6, 1, 9, 1, 0), 0, 0, 10, 0);
  EXPECT_DOUBLE_EQ(th.mx1, 9);
  EXPECT_DOUBLE_EQ(th.my1, -1);
  EXPECT_DOUBLE_EQ(th.kakudo, 180);

  // A whole circle stays whole; the quarter arc 0..90 across the vertical line through its
  // centre becomes 90..180.
  const Rdata c = Mirrored(Arc(3, 4, 2), 0, -5, 0, 5);
  EXPECT_DOUBLE_EQ(c.ex1, -3);
  EXPECT_DOUBLE_EQ(c.kaisikaku, c.syurokaku);
  const Rdata a = Mirrored(Arc(3, 4, 2, 0, 90), 3, 0, 3, 10);
  EXPECT_NEAR(a.kaisikaku, 90, 1e-9);
  EXPECT_NEAR(a.syurokaku, 180, 1e-9);

  // A line keeps the order of its ends.
  const Rdata l = Mirrored(Line(6, 0, 8, 2), 5, 0, 5, 10);
  EXPECT_DOUBLE_EQ(l.x1, 4);
  EXPECT_DOUBLE_EQ(l.x2, 2);
}

TEST(MirrorRecord, OtherKindsAndShortObliqueLinesGiveNothing) {
  Rdata box = Line(0, 0, 1, 1);
  box.ztyp = Drsankaku;
  const Rdata before = box;
  EXPECT_FALSE(MirrorRecord(MirrorAxisOf(0, 0, 0, 1), box));
  EXPECT_EQ(std::memcmp(&box, &before, sizeof box), 0);

  const MirrorAxis tiny = MirrorAxisOf(1, 1, 1 + 5e-7, 1 + 5e-7);
  EXPECT_FALSE(tiny.usable);
  Rdata l = Line(0, 0, 1, 0);
  EXPECT_FALSE(MirrorRecord(tiny, l));
  EXPECT_TRUE(MirrorAxisOf(1, 1, 1 + 1e-5, 1 + 1e-5).usable);
  EXPECT_TRUE(MirrorAxisOf(1, 1, 1 + 1e-9, 1).usable);  // horizontal within 1e-16 in y
}

}  // namespace
}  // namespace kelvo
