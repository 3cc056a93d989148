// The steel catalogues: row labels as the form lists them, the clamping of row indexes and the
// values handed on in their order.
#include "calc_objects/figures/steel_section_tables.h"
#include "evaluators/section_catalogue_angles.h"
#include "evaluators/section_catalogue_channels.h"
#include "evaluators/section_catalogue_h.h"
#include "evaluators/section_catalogue_lipped.h"
#include "evaluators/section_catalogue_pipes.h"
#include "evaluators/section_catalogue_tubes.h"
#include "evaluators/steel_section_check.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace kelvo {
namespace {

TEST(SteelSectionTables, LabelsOfTheFirstRows) {
  struct Case {
    SteelFamily family;
    int row;
    const char16_t* label;
  };
  const Case cases[] = {
      {SteelFamily::NarrowH, 0, u"H- 100 X  50 X  5.0 X 7  "},
      {SteelFamily::MediumH, 18, u"H- 912 X 302 X 18.0 X 34 "},
      {SteelFamily::LH, 0, u"LH- 100 X 100 X 3.2 X 4.5"},
      {SteelFamily::Box, 0, u"□-  50 X  50 X 2.3"},
      {SteelFamily::Pipe, 0, u"○- 21.7 X 2.0"},
      {SteelFamily::LipChannel, 0, u"C-  60 X  30 X  10 X 1.6"},
      {SteelFamily::Angle, 0, u"Ｌ- 25 X 25 X3.0"},
      {SteelFamily::Channel, 0, u"[ - 75 X 40 X5.0 X7.0"},
      {SteelFamily::CT, 1, u"CT-  50 X 100 X  6.0 X 8  "},
      {SteelFamily::I, 0, u"I- 100 X  75 X  5.0 X  8.0"},
      {SteelFamily::ThickAngle, 0, u"Ｌ- 200 X  90 X   9 X  14"},
      {SteelFamily::LightChannel, 0, u"[- 40 X 40 X 15 X3.2"},
      {SteelFamily::LightAngle, 0, u"Ｌ- 60 X 60 X3.2"},
      {SteelFamily::LightSteel, 0, u"[- 50 X 45"},
  };
  for (const Case& c : cases) {
    const QString want = QString::fromUtf16(c.label);
    EXPECT_EQ(SteelSectionRow(c.family, c.row).label, want) << want.toStdString();
  }
}

TEST(SteelSectionTables, RowCountsOfEveryFamily) {
  const std::pair<SteelFamily, int> counts[] = {
      {SteelFamily::NarrowH, 22}, {SteelFamily::MediumH, 19},     {SteelFamily::WideH, 20},   {SteelFamily::LH, 31},
      {SteelFamily::Box, 65},     {SteelFamily::Pipe, 111},       {SteelFamily::LipChannel, 45},
      {SteelFamily::Angle, 53},   {SteelFamily::Channel, 16},     {SteelFamily::CT, 29},      {SteelFamily::I, 20},
      {SteelFamily::ThickAngle, 7}, {SteelFamily::LightChannel, 40}, {SteelFamily::LightAngle, 6},
      {SteelFamily::LightSteel, 5}};
  for (const auto& [f, n] : counts) EXPECT_EQ(SteelRowCount(f), n) << int(f);
}

TEST(SteelSectionTables, RowsClampAndHandTheirValuesInOrder) {
  // No selection gives row 0, beyond the last the last row.
  EXPECT_EQ(NarrowHRow(-1).row, 0);
  EXPECT_EQ(NarrowHRow(500).row, 21);
  EXPECT_EQ(LightSteelRow(9).row, 4);
  // Medium row 16 keeps its web of 15.
  const SteelRow m = SteelSectionRow(SteelFamily::MediumH, 16);
  EXPECT_EQ(m.v, (std::array<double, 6>{890, 299, 15, 23, 18, 0}));
  // The CT label names B first, the values keep H first.
  const SteelRow ct = SteelSectionRow(SteelFamily::CT, 1);
  EXPECT_EQ(ct.v[0], 100);
  EXPECT_EQ(ct.v[1], 50);
  // Grouped rows: a tube's thickness in tw, tf and r; a pipe's in B; a light angle's in all three.
  EXPECT_EQ(SteelSectionRow(SteelFamily::Box, 14).v, (std::array<double, 6>{100, 100, 4.5, 4.5, 4.5, 0}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::Pipe, 110).v, (std::array<double, 6>{1016, 22, 0, 0, 0, 0}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::LipChannel, 44).v, (std::array<double, 6>{250, 75, 25, 4.5, 4.5, 0}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::Angle, 52).v, (std::array<double, 6>{150, 100, 15, 12, 8.5, 0}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::LightChannel, 39).v, (std::array<double, 6>{450, 75, 75, 6, 6, 0}));
  const SteelRow ch = SteelSectionRow(SteelFamily::Channel, 15);
  EXPECT_EQ(ch.count, 6);
  EXPECT_EQ(ch.v[5], 12);
  EXPECT_EQ(SteelSectionRow(SteelFamily::LH, 30).v[4], 0);
}

// The member figures read the section catalogue's rows: each row is the catalogue's section of
// the same place (the wide H list leaves out H-458×417×30×50), with its values.
TEST(SteelSectionTables, RowsAreTheCataloguesSections) {
  struct Family {
    SteelFamily family;
    std::vector<std::array<double, 6>> catalogue;
  };
  std::vector<std::array<double, 6>> wide = RolledHDimensions(42, 62);
  wide.erase(wide.begin() + (61 - 42));
  const Family families[] = {{SteelFamily::NarrowH, RolledHDimensions(1, 22)},
                             {SteelFamily::MediumH, RolledHDimensions(23, 41)},
                             {SteelFamily::WideH, wide},
                             {SteelFamily::LH, LightHDimensions()},
                             {SteelFamily::Channel, ChannelDimensions()},
                             {SteelFamily::I, IBeamDimensions()}};
  for (const Family& f : families) {
    SCOPED_TRACE(int(f.family));
    ASSERT_EQ(SteelRowCount(f.family), int(f.catalogue.size()));
    for (int i = 0; i < SteelRowCount(f.family); ++i) EXPECT_EQ(SteelSectionRow(f.family, i).v, f.catalogue[size_t(i)]) << i;
  }
  // The rows the figures once listed otherwise: [-380×100×10.5×16, and the two I-600 with their fillets.
  EXPECT_EQ(SteelSectionRow(SteelFamily::Channel, 13).label, QStringLiteral("[ -380 X100 X10.5 X16.0"));
  EXPECT_EQ(SteelSectionRow(SteelFamily::I, 18).v, (std::array<double, 6>{600, 190, 13, 25, 25, 12.5}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::I, 19).v, (std::array<double, 6>{600, 190, 16, 35, 38, 19}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::I, 19).label, QStringLiteral("I- 600 X 190 X 16.0 X 35.0"));
}

// The member form's CT rows are rows of the one CT table (flange width first, then the tee's
// depth), with its fillets: CT-74×100, not 75, and CT-62.5×125 with a fillet of 8, not 10.
TEST(SteelSectionTables, CutTeesAreRowsOfTheOneCTTable) {
  for (int i = 0; i < SteelRowCount(SteelFamily::CT); ++i) {
    const SteelRow r = SteelSectionRow(SteelFamily::CT, i);
    const std::optional<CTSize> t = FindCT(r.v[1], r.v[0], r.v[2], r.v[3]);
    ASSERT_TRUE(t) << r.label.toStdString();
    EXPECT_EQ(r.v[4], t->r) << r.label.toStdString();
  }
  EXPECT_EQ(SteelSectionRow(SteelFamily::CT, 5).v, (std::array<double, 6>{100, 74, 6, 9, 8, 0}));
  EXPECT_EQ(SteelSectionRow(SteelFamily::CT, 3).v, (std::array<double, 6>{125, 62.5, 6.5, 9, 8, 0}));
}

// The square tubes of 150 mm and up are the same rows in the member form and in the chooser: the
// form's list ends with them.
TEST(SteelSectionTables, TheFormsLargeSquareTubesAreTheSharedOnes) {
  const std::vector<TubeSize> large = SelectTubes(SquareTubesFrom150());
  ASSERT_FALSE(large.empty());
  const int count = SteelRowCount(SteelFamily::Box);
  ASSERT_GE(count, int(large.size()));
  for (size_t i = 0; i < large.size(); ++i) {
    const SteelRow r = SteelSectionRow(SteelFamily::Box, count - int(large.size()) + int(i));
    EXPECT_EQ((std::array<double, 3>{r.v[0], r.v[1], r.v[2]}), (std::array<double, 3>{large[i].H, large[i].B, large[i].t}))
        << i;
  }
  EXPECT_EQ(large.front().H, 150);
  EXPECT_EQ(large.back().t, 32);
}

// The steel check's row type and the member form's row type are two types under two names: one
// file can use both.
TEST(SteelSectionTables, TheCheckRowAndTheFormRowAreTwoTypes) {
  const SteelRow form = SteelSectionRow(SteelFamily::NarrowH, 0);
  const std::span<const SteelCheckRow> check = SteelCheckTable(1);
  ASSERT_FALSE(check.empty());
  EXPECT_EQ(form.v[0], check.front().H);
  EXPECT_EQ(form.v[1], check.front().B);
}

// The tubes, pipes, lipped channels and angles the form offers are rows of the catalogue's tables with the same
// sizes (an angle with the catalogue's radii); where the form's list once wrote them otherwise,
// the published sizes stand.
TEST(SteelSectionTables, TubesPipesLippedChannelsAndAnglesAreCatalogueRows) {
  for (int i = 0; i < SteelRowCount(SteelFamily::Box); ++i) {
    const SteelRow r = SteelSectionRow(SteelFamily::Box, i);
    EXPECT_TRUE(FindTube(r.v[0], r.v[1], r.v[2])) << i;
    EXPECT_EQ(r.v[3], r.v[2]) << i;
    EXPECT_EQ(r.v[4], r.v[2]) << i;
  }
  for (int i = 0; i < SteelRowCount(SteelFamily::Pipe); ++i) {
    const SteelRow r = SteelSectionRow(SteelFamily::Pipe, i);
    EXPECT_TRUE(HasRoundPipe(r.v[0], r.v[1])) << i;
  }
  for (int i = 0; i < SteelRowCount(SteelFamily::LipChannel); ++i) {
    const SteelRow r = SteelSectionRow(SteelFamily::LipChannel, i);
    EXPECT_TRUE(HasLipChannel(r.v[0], r.v[1], r.v[2], r.v[3])) << i;
    EXPECT_EQ(r.v[4], r.v[3]) << i;
  }
  for (int i = 0; i < SteelRowCount(SteelFamily::Angle); ++i) {
    const SteelRow r = SteelSectionRow(SteelFamily::Angle, i);
    const std::optional<AngleSize> a = FindAngle(r.v[0], r.v[1], r.v[2]);
    ASSERT_TRUE(a) << i;
    EXPECT_EQ(r.v[3], a->r1) << i;
    EXPECT_EQ(r.v[4], a->r2) << i;
  }
  // 125×125×5 and 175×175×5 (JIS G 3466) are offered, as the form lists them.
  EXPECT_EQ(SteelSectionRow(SteelFamily::Box, 18).label, QStringLiteral("□- 125 X 125 X 5.0"));
  EXPECT_EQ(SteelSectionRow(SteelFamily::Box, 25).label, QStringLiteral("□- 175 X 175 X 5.0"));
  // The 22-inch pipe of JIS G 3444 is 558.8 mm across, not 558.
  EXPECT_EQ(SteelSectionRow(SteelFamily::Pipe, 70).label, QStringLiteral("○- 558.8 X 9.0"));
  // L-50×50×6 has a tip rounding of 4.5 and L-90×90×7 a root fillet of 10: the standard's areas
  // t·(2H − t) + (1 − π/4)·(r1² − 2·r2²), 5.644 and 12.22 cm², come out with these radii only.
  const auto area = [](const SteelRow& r) {
    const double t = r.v[2], r1 = r.v[3], r2 = r.v[4];
    return (t * (r.v[0] + r.v[1] - t) + (1 - 3.141592653589793 / 4) * (r1 * r1 - 2 * r2 * r2)) / 100;
  };
  const SteelRow l50 = SteelSectionRow(SteelFamily::Angle, 8), l90 = SteelSectionRow(SteelFamily::Angle, 20);
  EXPECT_EQ(l50.v, (std::array<double, 6>{50, 50, 6, 6.5, 4.5, 0}));
  EXPECT_EQ(l90.v, (std::array<double, 6>{90, 90, 7, 10, 5, 0}));
  EXPECT_NEAR(area(l50), 5.644, 0.0005);
  EXPECT_NEAR(area(l90), 12.22, 0.005);
}

TEST(SteelSectionTables, PagesAndSubtypesChooseTheirFamilies) {
  EXPECT_EQ(SteelPageFamily(1), SteelFamily::Box);
  EXPECT_EQ(SteelPageFamily(6), SteelFamily::CT);
  EXPECT_EQ(SteelPageFamily(11), SteelFamily::LightSteel);
  EXPECT_EQ(SteelHFamily(2), SteelFamily::WideH);
  EXPECT_EQ(SteelHFamily(5), SteelFamily::LH);
  EXPECT_EQ(SteelHFamily(4), SteelFamily::NarrowH);
}

}  // namespace
}  // namespace kelvo
