// The text split calculation: which character a pick designates and the cut, step, delete and
// insert built there.
#include "calc_objects/text/text_split.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

std::array<Rmoziretu2, 61> Styles(uint16_t haba, uint16_t takasa, int16_t pitch) {
  std::array<Rmoziretu2, 61> s{};
  s[3].Haba = haba;
  s[3].takasa = takasa;
  s[3].Pitch = pitch;
  return s;
}

Rdata Text(double x1, double y1, double x2, double y2, double kakudo, uint8_t y_t = 0) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
  d.kakudo = kakudo;
  d.no = 3;
  d.y_t = y_t;
  return d;
}

struct SplitCase {
  const char* name;
  Rdata text;
  QString str;
  uint16_t haba, takasa;
  int16_t pitch;
  double x, y;
  uint8_t mode;
  QString first, second;  // empty first: nothing designated
  double setX, setY;
  int32_t ichi;
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, DesignatesAndEdits) {
  const SplitCase& c = GetParam();
  const auto styles = Styles(c.haba, c.takasa, c.pitch);
  const TMoziSetuDanobj o(c.text, c.str, styles, c.x, c.y, c.text.y_t, c.mode);
  EXPECT_EQ(o.FHenStr1, c.first);
  if (c.first.isEmpty() && c.mode != 0) return;
  EXPECT_EQ(o.FHenStr2, c.second);
  EXPECT_NEAR(o.FSet2_x, c.setX, 1e-12);
  EXPECT_NEAR(o.FSet2_y, c.setY, 1e-12);
  EXPECT_EQ(o.FMozi_ichi, c.ichi);
}

const Rdata kFlat = Text(0, 0, 7.5, 0, 0);
const double kC30 = std::cos(30 * 0.017453292519943295), kS30 = std::sin(30 * 0.017453292519943295);

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTable,
    ::testing::Values(
        // Half advance 1.5 + 0.5: starts 0, 2, 4, 6; cut tolerance 0.75.
        SplitCase{"CutNearC", kFlat, "ABCD", 30, 30, 10, 4.2, 0.3, 0, "AB", "CD", 4, 0, 2},
        SplitCase{"CutBetweenStartsIsNothing", kFlat, "ABCD", 30, 30, 10, 3, 0, 0, "", "", 0, 0, 0},
        SplitCase{"StepUpTakesTheCellUnderThePick", kFlat, "ABCD", 30, 30, 10, 3, 0, 2, "ACCD", "CD", 2, 0, 0},
        // Width 4: half tolerance of a cut exactly 1, starts 0, 2, 4, 6; the test is strict.
        SplitCase{"ExactlyAtToleranceIsNothing", kFlat, "ABCD", 40, 40, 0, 3, 0, 0, "", "", 0, 0, 0},
        SplitCase{"CutBeforeFirstGivesEmptyFirst", kFlat, "ABCD", 40, 40, 0, 0.1, 0, 0, "", "ABCD", 0, 0, 0},
        SplitCase{"NoCutBehindLastChar", kFlat, "AB", 40, 40, 0, 4, 0, 0, "", "", 0, 0, 0},
        SplitCase{"StepDown", kFlat, "A-0", 40, 40, 0, 4.2, 0, 1, "A-9", "", 4, 0, 0},
        SplitCase{"NineUpHasNoCarry", kFlat, "A-9", 40, 40, 0, 4.5, 0, 2, "A-0", "", 4, 0, 0},
        SplitCase{"FullWidthDigitsStayFullWidth", kFlat, "１２", 40, 40, 0, 4.5, 0, 2, "１３", "", 4, 0, 0},
        SplitCase{"NoSequenceLeavesTheText", kFlat, "A+", 40, 40, 0, 2.5, 0, 2, "A+", "", 2, 0, 0},
        SplitCase{"DeleteChar", kFlat, "ABC", 40, 40, 0, 2.5, 0, 3, "AC", "C", 2, 0, 0},
        SplitCase{"DeleteOnlyCharEmpties", kFlat, "A", 40, 40, 0, 0.5, 0, 3, "", "", 0, 0, 0},
        SplitCase{"InsertHalfOne", kFlat, "23", 40, 40, 0, 0.1, 0, 10, "123", "23", 0, 0, 0},
        SplitCase{"InsertFullOne", kFlat, "あい", 40, 40, 0, 4.5, 0, 10, "あ１い", "い", 4, 0, 0},
        // Negative spacing narrows the advance (1.5), the tolerance stays 1.
        SplitCase{"NegativePitch", kFlat, "ABCD", 40, 40, -10, 3.2, 0, 0, "AB", "CD", 3, 0, 2},
        // A surrogate pair is two units: the high half wide, the low half narrow.
        SplitCase{"SurrogatePairCountsUnits", kFlat, "A𠀋B", 40, 40, 0, 8.1, 0, 0, "A𠀋", "B", 8, 0, 3},
        // Vertical text advances by the style's height (width and height exchanged).
        SplitCase{"VerticalUsesHeight", Text(0, 0, 0, -8, 270, 32), "ABCD", 20, 40, 0, 0.3, -4.1, 0, "AB", "CD", 0,
                  -4, 2},
        SplitCase{"Rotated30", Text(0, 0, 8 * kC30, 8 * kS30, 30), "ABCD", 40, 40, 0, 4 * kC30 - 0.2 * kS30,
                  4 * kS30 + 0.2 * kC30, 0, "AB", "CD", 4 * kC30, 4 * kS30, 2},
        // Start and end coincide: the foot is (mx1, y).
        SplitCase{"PointTextFootOnStartColumn", Text(0, 0, 0, 0, 0), "ABCD", 40, 40, 0, 5, 0.1, 2, "BBCD", "BCD", 0, 0,
                  0},
        // Both coordinates differ, but the base is too short to give a direction.
        SplitCase{"DegenerateBaseDesignatesNothing", Text(0, 0, 1e-7, 1e-7, 0), "ABCD", 40, 40, 0, 0.1, 0, 2, "", "",
                  0, 0, 0},
        SplitCase{"UnknownModeDoesNothing", kFlat, "ABCD", 40, 40, 0, 2.1, 0, 7, "", "", 0, 0, 0}),
    [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(TextSplit, StyleOutsideTheCopiedStylesDesignatesNothing) {
  Rdata t = Text(0, 0, 8, 0, 0);
  t.no = 60;
  Rmoziretu2 st;
  st.Haba = st.takasa = 40;
  const std::vector<Rmoziretu2> few(10, st);
  const TMoziSetuDanobj o(t, "ABCD", few, 2.1, 0, 0, 0);
  EXPECT_TRUE(o.FHenStr1.isEmpty());
  EXPECT_TRUE(o.FHenStr2.isEmpty());
}

TEST(TextSplit, NotFiniteCoordinatesDesignateNothing) {
  const auto styles = Styles(40, 40, 0);
  const TMoziSetuDanobj o(Text(NAN, 0, 8, 0, 0), "ABCD", styles, 2.1, 0, 0, 0);
  EXPECT_TRUE(o.FHenStr1.isEmpty());
}

}  // namespace
}  // namespace kelvo
