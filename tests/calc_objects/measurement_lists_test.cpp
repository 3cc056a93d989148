// The measurement panel's point lists: units and decimals of the distance list, the three
// origins of the coordinate list, both forms of the numbered list and the clipboard text.
#include "calc_objects/measurement_lists.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A run of 3 m then 4 m, and back to the start.
const std::vector<Tpointdbl> kRun{{1000, 2000}, {4000, 2000}, {4000, 6000}};

// Each expected line holds the step from the previous point, then the running total, right-aligned
// in fields of ten characters.
TEST(MeasurementLists, DistancesFollowUnitAndDecimals) {
  struct Case {
    int unit, index;
    QStringList lines;
  };
  // A step of 3000 in the points reads 3 for unit 0, 300 for unit 1 and 3000 for unit 2. Index 0
  // gives five decimals and index 5 gives none.
  const Case cases[] = {
      {0, 0, {"   0.00000,   0.00000", "   3.00000,   3.00000", "   4.00000,   7.00000"}},
      {0, 3, {"      0.00,      0.00", "      3.00,      3.00", "      4.00,      7.00"}},
      {1, 5, {"         0,         0", "       300,       300", "       400,       700"}},
      {2, 4, {"       0.0,       0.0", "    3000.0,    3000.0", "    4000.0,    7000.0"}},
      {9, 9, {"   0.00000,   0.00000", "   3.00000,   3.00000", "   4.00000,   7.00000"}},  // out of range: m, 5 decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << "/" << c.index);
    EXPECT_EQ(SokuteiDistanceLines(kRun, c.unit, c.index), c.lines);
  }
}

// Four points give three lines: the doubled start yields a single zero line, while the later
// repeat keeps its own line with step 0 and the total still at 1.
TEST(MeasurementLists, RepeatedStartPointsAreLeftOutButNotLaterRepeats) {
  const std::vector<Tpointdbl> pts{{0, 0}, {0, 0}, {1000, 0}, {1000, 0}};
  EXPECT_EQ(SokuteiDistanceLines(pts, 0, 5),
            (QStringList{"         0,         0", "         1,         1", "         0,         1"}));
  EXPECT_TRUE(SokuteiDistanceLines({}, 0, 0).isEmpty());
}

// Mode 0 measures from the first point and mode 1 from the drawing's zero, so the {500, 500}
// passed there has no effect. Mode 2 subtracts the given origin: (1000, 2000) less (1000, -1000)
// reads 0.0, 3.0.
TEST(MeasurementLists, CoordinatesFromEachOrigin) {
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 2, 0, {}),
            (QStringList{"   0.000,   0.000", "   3.000,   0.000", "   3.000,   4.000"}));
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 3, 1, {500, 500}), (QStringList{"    1.00,    2.00", "    4.00,    2.00", "    4.00,    6.00"}));
  EXPECT_EQ(SokuteiCoordinateLines(kRun, 4, 2, {1000, -1000}),
            (QStringList{"     0.0,     3.0", "     3.0,     3.0", "     3.0,     7.0"}));
  EXPECT_TRUE(SokuteiCoordinateLines({}, 0, 0, {}).isEmpty());
}

// The flat form counts from the first point. With a depth, coordinates stay absolute and the depth
// goes between x and y, so 2.5 reads 250.000.
TEST(MeasurementLists, NumberedListsFlatAndWithDepth) {
  EXPECT_EQ(SokuteiNumberedLines(kRun, 1, kFlatListZ),
            (QStringList{"1 0.000 0.000", "2 300.000 0.000", "3 300.000 400.000"}));
  EXPECT_EQ(SokuteiNumberedLines(kRun, 7, 2.5),
            (QStringList{"7 100.000 250.000 200.000", "8 400.000 250.000 200.000", "9 400.000 250.000 600.000"}));
}

// The last line is ended with CR LF too, and an empty list gives an empty text without a line end.
TEST(MeasurementLists, ClipboardTextHasTabsAndCrLf) {
  EXPECT_EQ(MeasureClipboardText({"1,2", "a,b,c"}, true), QStringLiteral("1\t2\r\na\tb\tc\r\n"));
  EXPECT_EQ(MeasureClipboardText({"1,2"}, false), QStringLiteral("1,2\r\n"));
  EXPECT_EQ(MeasureClipboardText({}, true), QString());
}

}  // namespace
}  // namespace kelvo
