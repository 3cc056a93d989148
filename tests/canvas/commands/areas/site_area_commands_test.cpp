// The site-area input driven through the canvas dispatch with world clicks: the three clicks of
// a triangle and the notification after the second, the coordinate points, step back, the
// output as one undo step with the table in the copy buffer, the section properties writing no
// construction, and the input from a selected outline with its failures and layer states.
#include "canvas/commands/areas/site_area_commands.h"

#include "calc_objects/hatch/boundary_triangulation.h"
#include "calc_objects/areas/site_area.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "area_board.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

constexpr TShiftState kRight = 16;
constexpr TShiftState kLeft = 8;

struct SiteBoard : test::AreaBoard {
  SiteBoard() : AreaBoard(3) {}
  TSikichiMenobj* B() { return SiteAreaOf(*box); }
  void Line(double x1, double y1, double x2, double y2, uint8_t lay = 0, uint8_t flg = 1) {
    Rdata d;
    d.ztyp = DrSen, d.typ = 1, d.col = 1, d.lay = lay, d.flg = flg;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
  }
  void Triangle(double ox, TShiftState button = kRight) {
    Pick(ox, 0, button);
    Pick(ox + 40, 0, button);
    Pick(ox + 10, 30, button);
  }
};

TEST(SiteAreaInput, ThreeClicksMakeOneTriangleNotifiedAfterTheSecond) {
  SiteBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}});
  f.Start(dtSikichi);
  f.Pick(0, 0, kLeft);  // the left button reads a point too
  ASSERT_NE(f.B(), nullptr);
  EXPECT_EQ(f.box->FB_Switch, on1);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 0);
  f.Pick(40, 0);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 1);
  std::vector<GdiCall> log;
  f.box->contextLog = &log;
  f.Pick(10, 30);
  f.box->contextLog = nullptr;
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 1);  // none after the third
  EXPECT_EQ(f.B()->SikiData.size(), 1u);
  EXPECT_EQ(f.box->FB_Switch, _off);
  // The construction is drawn in copy mode.
  bool copyLine = false, xorLine = false;
  for (const GdiCall& c : log) {
    if (!c.name.contains("Line")) continue;
    (c.pen.mode == PenMode::Copy ? copyLine : xorLine) = true;
  }
  EXPECT_TRUE(copyLine);
  EXPECT_FALSE(xorLine);
  f.Move(20, 20);
  EXPECT_EQ(f.box->Hint(), QStringLiteral(u"  弦始点指示（1点目）　[左クリック:右クリック（点読取り）]"));
}

// Three clicks whose sides, rounded as shown (10.09, 5.04, 5.04 m), make no triangle: the builder
// returns the warning, the command shows it with its text, and the row counts 0 and the input goes on.
TEST(SiteAreaInput, AHeronTriangleTooFlatForItsShownSidesIsShownAndCountsZero) {
  SiteBoard f;
  f.Points({{0, 0}, {100.9, 0}, {50.45, 0.01}});
  f.Start(dtSikichi2);
  f.Pick(0, 0);
  f.Pick(100.9, 0);
  EXPECT_TRUE(f.dialogs->shown.isEmpty());
  f.Pick(50.45, 0.01);
  EXPECT_EQ(f.dialogs->shown, QStringList{QString::fromUtf16(kHeronFlatMessage)});
  EXPECT_EQ(f.dialogs->buttonSets, QList<MsgButtons>{MsgButtons::Ok});
  ASSERT_EQ(f.B()->SikiData.size(), 1u);
  EXPECT_EQ(f.B()->SikiData[0].syoukei, QStringLiteral("0"));
  EXPECT_EQ(f.box->FB_Switch, _off);
}

TEST(SiteAreaInput, AClickWithoutAPointIsIgnored) {
  SiteBoard f;
  f.Points({{0, 0}});
  f.Start(dtSikichi2);
  f.Pick(150, 150);
  EXPECT_EQ(f.B(), nullptr);
  EXPECT_EQ(f.box->FB_Switch, _off);
  f.Pick(0, 0);
  f.Pick(150, 150);
  EXPECT_EQ(f.box->FB_Switch, on1);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 0);
}

TEST(SiteAreaInput, CoordinatePointsByHand) {
  SiteBoard f;
  f.Points({{0, 0}, {40, 0}, {40, 30}});
  f.Start(dtSikichi4);
  f.Pick(0, 0);
  ASSERT_NE(f.B(), nullptr);
  EXPECT_EQ(f.B()->Fkyuseki_type, kSiteCoordinates);
  EXPECT_EQ(f.B()->SikiZaData.size(), 1u);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 0);
  f.Pick(40, 0);
  f.Pick(40, 30);
  EXPECT_EQ(f.B()->SikiZaData.size(), 3u);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 2);
  // The output writes the labels (the builder's own texts are empty) as one step.
  const size_t before = f.Elements().size();
  SikichiMen_Hozon(*f.box);
  ASSERT_EQ(f.Elements().size(), before + 3);
  for (size_t i = before; i < before + 3; ++i) {
    EXPECT_EQ(f.Elements()[i].ztyp, DrMozi);
    EXPECT_EQ(f.Elements()[i].glp, 3);
    EXPECT_EQ(f.Elements()[i].lay, 7);
  }
  EXPECT_FALSE(f.box->MyDraw1().FCopydata.empty());
  EXPECT_EQ(f.B(), nullptr);
  Undo2(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
}

TEST(SiteAreaInput, StepBackAfterThreeTrianglesLeavesTwo) {
  SiteBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}, {100, 0}, {140, 0}, {110, 30}, {-100, 0}, {-60, 0}, {-90, 30}});
  f.Start(dtSikichi);
  SikichiMen_Back(*f.box);  // no input: nothing
  EXPECT_EQ(f.B(), nullptr);
  f.Triangle(0);
  f.Triangle(100);
  f.Triangle(-100);
  ASSERT_EQ(f.B()->SikiData.size(), 3u);
  SikichiMen_Back(*f.box);
  EXPECT_EQ(f.B()->SikiData.size(), 2u);
}

TEST(SiteAreaOutput, OneUndoStepAndTheTableInTheCopyBuffer) {
  SiteBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}});
  f.Start(dtSikichi);
  f.Triangle(0);
  f.B()->HyoudataSaku();
  const QStringList strings = f.B()->HyouStrData;
  const size_t before = f.Elements().size();
  SikichiMen_Hozon(*f.box);
  EXPECT_GT(f.Elements().size(), before);
  EXPECT_FALSE(f.box->MyDraw1().FCopydata.empty());
  EXPECT_EQ(f.box->MyDraw1().FDDStrList, strings);
  EXPECT_EQ(f.B(), nullptr);
  EXPECT_EQ(f.box->SunPo.b_x, 1.0);
  Undo2(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
}

// The table's CSV goes to the clipboard when the output is written, and only when the settings
// ask for it; without the setting the clipboard keeps what it had.
TEST(SiteAreaOutput, TheTablesCsvGoesToTheClipboardWhenTheSettingsAskForIt) {
  for (const bool clipOut : {false, true}) {
    SCOPED_TRACE(clipOut);
    ScopedMemoryClipboard clip;
    clip->setText(QStringLiteral("before"));
    SiteBoard f;
    f.Points({{0, 0}, {40, 0}, {10, 30}});
    f.Start(dtSikichi);
    f.Triangle(0);
    f.B()->Settings.clip_out = clipOut;
    SikichiMen_Hozon(*f.box);
    if (clipOut) {
      EXPECT_TRUE(clip->text().value_or(QString()).startsWith(QStringLiteral("符号,")));
      EXPECT_TRUE(clip->text().value_or(QString()).contains(QStringLiteral("敷地面積")));
    } else {
      EXPECT_EQ(clip->text(), QStringLiteral("before"));
    }
  }
}

TEST(SiteAreaOutput, SectionPropertiesWriteNoConstructionAndKeepTheLastStep) {
  SiteBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}});
  f.box->AddLineEntity(f.box->MyDraw1(), -50, -50, -20, -50);  // the user's last step
  f.Start(dtSikichi3);
  f.Triangle(0);
  const size_t before = f.Elements().size();
  SikichiMen_Hozon(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
  const std::vector<Rdata>& table = f.box->MyDraw1().FCopydata;
  ASSERT_FALSE(table.empty());
  for (const Rdata& d : table) EXPECT_EQ(d.col, 3);
  Undo2(*f.box);
  EXPECT_EQ(f.Elements().size(), before - 1);  // the line goes, as before the output
}

TEST(SiteAreaSelection, AnOpenOutlineShowsTheMessageAndOutputsNoTriangle) {
  SiteBoard f;
  f.Line(0, 0, 40, 0);
  f.Line(40, 0, 40, 30);
  f.Line(40, 30, 0, 30);
  f.Line(0, 30, 0, 0.5);
  f.box->AddLineEntity(f.box->MyDraw1(), -50, -50, -20, -50);
  f.Start(dtHani);
  sikichi_zayou_sakusei(*f.box, 20);
  EXPECT_EQ(f.dialogs->shown, QStringList{QString::fromUtf16(kUnconnectedSegmentsMessage)});
  EXPECT_EQ(f.box->FButonType, dtSikichi);
  ASSERT_NE(f.B(), nullptr);
  EXPECT_TRUE(f.B()->SikiData.empty());
  const size_t before = f.Elements().size();
  SikichiMen_Hozon(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
  Undo2(*f.box);
  EXPECT_EQ(f.Elements().size(), before - 1);
}

TEST(SiteAreaSelection, ASelectionWithoutLinesIsShownBeforeTheInputStartsEmpty) {
  SiteBoard f;
  Rdata mark;
  mark.ztyp = DrTen, mark.col = 1, mark.flg = 1;
  mark.tx1 = 5, mark.ty1 = 5;
  f.box->MyDraw1().data_add(mark);
  f.Start(dtHani);
  sikichi_zayou_sakusei(*f.box, 10);
  EXPECT_EQ(f.dialogs->shown, QStringList{QString::fromUtf16(kShapeNotCalculableMessage)});
  EXPECT_EQ(f.dialogs->buttonSets, QList<MsgButtons>{MsgButtons::Ok});
  EXPECT_EQ(f.box->FButonType, dtSikichi);
  ASSERT_NE(f.B(), nullptr);
  EXPECT_TRUE(f.B()->SikiData.empty());
}

TEST(SiteAreaSelection, OutlinesGiveTrianglesOnlyFromEditableLayers) {
  SiteBoard f;
  f.box->MyDraw1().FRead_Check[5] = 1;  // group 0, layer 5: shown only
  for (uint8_t lay : {uint8_t{0}, uint8_t{5}}) {
    const double o = lay * 100;
    f.Line(o, 0, o + 40, 0, lay);
    f.Line(o + 40, 0, o + 40, 30, lay);
    f.Line(o + 40, 30, o, 30, lay);
    f.Line(o, 30, o, 0, lay);
  }
  sikichi_zayou_sakusei(*f.box, 21);
  EXPECT_TRUE(f.dialogs->shown.isEmpty());
  EXPECT_EQ(f.box->FButonType, dtSikichi2);
  ASSERT_NE(f.B(), nullptr);
  EXPECT_EQ(f.B()->Fkyuseki_type, kSiteAutoHeron);
  EXPECT_EQ(f.B()->SikiData.size(), 2u);
  for (const Rdata& d : f.Elements()) EXPECT_EQ(d.flg, d.lay == 5 ? 1 : 0);
  // The coordinate method from the same outline, selected again.
  for (Rdata& d : f.box->MyDraw1().Fdata) d.flg = 1;
  sikichi_zayou_sakusei(*f.box, 3);
  EXPECT_EQ(f.box->FButonType, dtSikichi4);
  EXPECT_EQ(f.B()->Fkyuseki_type, kSiteCoordinates);
  EXPECT_EQ(f.B()->SikiZaData.size(), 4u);
}

TEST(SiteAreaInput, CancelFreesTheBuilder) {
  SiteBoard f;
  f.Points({{0, 0}});
  f.Start(dtSikichi);
  f.Pick(0, 0);
  ASSERT_NE(f.B(), nullptr);
  f.box->All_Esc(false);
  EXPECT_EQ(f.B(), nullptr);
  EXPECT_EQ(f.box->FB_Switch, _off);
}

}  // namespace
}  // namespace kelvo
