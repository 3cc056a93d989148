// The steel catalogues: row labels as the form lists them, the clamping of row indexes and the
// values handed on in their order.
#include "calc_objects/figures/steel_section_tables.h"
#include "evaluators/section_catalogue_channels.h"
#include "evaluators/section_catalogue_h.h"

#include <gtest/gtest.h>

#include <array>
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
