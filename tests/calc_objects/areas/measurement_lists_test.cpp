// The measurement panel's vertex lists: the running-length columns in every unit with the arc
// points left out, the three origins of the coordinate list in metres, both forms of the
// numbered list and the clipboard text.
#include "calc_objects/areas/measurement_lists.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

RHachiData V(double x, double y, double L = 0, double total = 0) {
  RHachiData v;
  v.x = x, v.y = y, v.L = L, v.total_L = total;
  return v;
}

// Paper mm at scale 100: a run of 3 m then 4 m; the running lengths stored as real mm / 100.
const std::vector<RHachiData> kRun{V(10, 20), V(40, 20, 0, 30), V(40, 60, 30, 70)};

TEST(MeasurementLists, RunningLengthsConvertLikeTheLengthResult) {
  struct Case {
    int unit, index;
    QStringList lines;
  };
  const Case cases[] = {
      {0, 0, {"   0.00000,   0.00000", "   0.00000,   3.00000", "   3.00000,   7.00000"}},
      {1, 5, {"         0,         0", "         0,       300", "       300,       700"}},
      {2, 4, {"       0.0,       0.0", "       0.0,    3000.0", "    3000.0,    7000.0"}},
      {9, 3, {"      0.00,      0.00", "      0.00,      0.00", "      0.00,      0.00"}},  // no unit: 0
      {0, 6, {"", "", ""}},  // no format above index 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << "/" << c.index);
    EXPECT_EQ(SokuteiDistanceLines(kRun, c.unit, c.index), c.lines);
  }
}

TEST(MeasurementLists, PointsAlongAnArcAreLeftOut) {
  const std::vector<RHachiData> v{V(0, 0), V(1, 1), V(2, 2), V(3, 0, 0, 12.5)};
  EXPECT_EQ(SokuteiDistanceLines(v, 2, 5), (QStringList{"         0,         0", "         0,      1250"}));
  EXPECT_TRUE(SokuteiDistanceLines({}, 0, 0).isEmpty());
}

TEST(MeasurementLists, CoordinatesInMetresFromEachOrigin) {
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 100, 2, 0, {}),
            (QStringList{"   0.000,   0.000", "   3.000,   0.000", "   3.000,   4.000"}));
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 100, 3, 1, {500, 500}),
            (QStringList{"    1.00,    2.00", "    4.00,    2.00", "    4.00,    6.00"}));
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 100, 4, 2, {1000, -1000}),
            (QStringList{"     0.0,     3.0", "     3.0,     3.0", "     3.0,     7.0"}));
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 100, 7, 1, {}), (QStringList{"", "", ""}));
  EXPECT_TRUE(SokuteiCoordinateLines({}, 100, 0, 0, {}).isEmpty());
}

TEST(MeasurementLists, NumberedListsFlatAndWithDepth) {
  EXPECT_EQ(SokuteiNumberedLines(kRun, 100, 1, kFlatListZ),
            (QStringList{"1 0.000 0.000", "2 300.000 0.000", "3 300.000 400.000"}));
  EXPECT_EQ(SokuteiNumberedLines(kRun, 100, 7, 1.5),
            (QStringList{"7 100.000 150.000 200.000", "8 400.000 150.000 200.000", "9 400.000 150.000 600.000"}));
}

TEST(MeasurementLists, ClipboardTextHasTabsAndCrLf) {
  EXPECT_EQ(MeasureClipboardText({"1,2", "a,b,c"}, true), QStringLiteral("1\t2\r\na\tb\tc\r\n"));
  EXPECT_EQ(MeasureClipboardText({"1,2"}, false), QStringLiteral("1,2\r\n"));
  EXPECT_EQ(MeasureClipboardText({}, true), QString());
}

}  // namespace
}  // namespace kelvo
