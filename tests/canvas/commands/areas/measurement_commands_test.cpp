// The area and coordinate measurement driven through the canvas dispatch: the first point and
// the notification, arcs and lines picked in the second step, the formatting table with its
// rounding, the overlay, label end points, the step back over an arc, the cancel, the output
// into the drawing as single undo steps, the lists and the placement of the result text.
#include "canvas/commands/areas/measurement_commands.h"

#include "calc_objects/areas/area_measure.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "canvas/commands/command_board.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

using test::CommandBoard;

constexpr TShiftState kRight = 16;

struct MeasureBoard : CommandBoard {
  MeasureBoard() {
    box->SunPo.TaniStyle = {0, 0, 0};
    box->SunPo.Tanikazu = {2, 2, 2};
    box->SunPo.TaniMarume = 0;
    box->SunPo.SokuteiType = 0;
    box->MyDraw1().FRead_Check.fill(2);  // every layer may be read
  }
  TSokuteiMenobj* M() { return MeasurementOf(*box); }
  void Op(std::string_view name) { box->RunCommandOperation(name); }
  int Notes(int code) {
    const std::vector<int> p = Posted();
    return static_cast<int>(std::count(p.begin(), p.end(), code));
  }
  void AddLine(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen, d.typ = 1, d.col = 1, d.flg = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
    box->Paint_original(false);  // the snap reads what the view shows
  }
  void AddCircle(double cx, double cy, double r) {
    Rdata d;
    d.ztyp = Dren, d.typ = 1, d.col = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1, d.kaisikaku = 0, d.syurokaku = 360;
    box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
    box->Paint_original(false);  // the snap reads what the view shows
  }
};

TEST(AreaMeasurement, FirstPointReportsNothingTheSecondTheSegment) {
  MeasureBoard f;
  f.box->FGrupe_Scale().fill(100);
  f.Start(dtSokuteiMen);
  f.Click(0, 0);
  EXPECT_EQ(f.Notes(panel_note::kValueRead), 0);
  EXPECT_TRUE(f.box->SunPo.MoziRetu_a.isEmpty());
  f.Click(30, 0);
  EXPECT_EQ(f.Notes(panel_note::kValueRead), 1);
  EXPECT_EQ(f.box->SunPo.MoziRetu, QStringLiteral("3.000 m"));
  f.box->SunPo.SokuteiType = 1;
  f.Op("SokuteiTaniHenkan");
  EXPECT_EQ(f.box->SunPo.MoziRetu, QStringLiteral("0.000m^u2"));
  EXPECT_EQ(f.box->Hint(), QStringLiteral(u"  点指示(円指示=>円周中間部分左ｸﾘｯｸ指示） [左ｸﾘｯｸ(自由/円読取り):右ｸﾘｯｸ(点読取り)]"));
}

TEST(AreaMeasurement, PromptsDifferByTheBlankOfTheFirstStep) {
  MeasureBoard f;
  f.Start(dtSokuteiMen);
  f.Move(5, 5);
  EXPECT_EQ(f.box->Hint(), QStringLiteral(u"  点指示(円指示=>円周中間部分左ｸﾘｯｸ指示 ） [左ｸﾘｯｸ(自由/円読取り):右ｸﾘｯｸ(点読取り)]"));
  f.box->SunPo.SokuteiType = 3;
  f.Move(6, 5);
  EXPECT_EQ(f.box->Hint(), QStringLiteral(u"  座標測定点指示　[左ｸﾘｯｸ(自由):右ｸﾘｯｸ(点読取り)]"));
}

TEST(AreaMeasurement, ClickOnALineAddsTheClickPointAndAReadMissAddsNothing) {
  MeasureBoard f;
  f.AddLine(-100, 50, 100, 50);
  f.Start(dtSokuteiMen);
  f.Click(0, 0);
  f.Click(20, 50);  // on the line: the click itself, not a point of the line
  ASSERT_EQ(f.M()->FMyMenData.size(), 2u);
  EXPECT_EQ(f.M()->FMyMenData[1].x, 20);
  EXPECT_EQ(f.M()->FMyMenData[1].y, 50);
  EXPECT_EQ(f.Elements()[0].flg, 0);
  f.Click(77, -41, kRight);  // nothing to read
  EXPECT_EQ(f.M()->FMyMenData.size(), 2u);
  EXPECT_EQ(f.Notes(panel_note::kValueRead), 1);
}

TEST(AreaMeasurement, ArcClickFollowsTheArcAndTheStepBackRemovesItWhole) {
  // Away from the sheet's edges, whose points a read would find.
  MeasureBoard f;
  f.AddCircle(-150, -100, 50);
  f.AddLine(-230, -100, -250, -100);
  f.Start(dtSokuteiMen);
  f.Click(-100, -100);  // the first point on the circle is a plain vertex
  f.Click(-150, -50);   // the arc to follow: no vertex, no result
  EXPECT_EQ(f.M()->FMyMenData.size(), 1u);
  EXPECT_TRUE(f.M()->Entocyu);
  EXPECT_EQ(f.Notes(panel_note::kValueRead), 0);
  f.Click(-229, -99, kRight);  // a point beyond the arc's end: the arc ends in its direction
  EXPECT_GT(f.M()->FMyMenData.size(), 100u);
  EXPECT_NEAR(f.M()->FNagasa, 50 * M_PI, 0.05);
  f.Op("SokuteiMenBack");
  EXPECT_EQ(f.M()->FMyMenData.size(), 1u);
  EXPECT_EQ(f.Notes(panel_note::kValueRead), 2);  // the step back notifies
  f.Op("SokuteiMenBack");  // one vertex: nothing
  EXPECT_EQ(f.M()->FMyMenData.size(), 1u);
  EXPECT_EQ(f.Notes(panel_note::kValueRead), 2);
}

TEST(AreaMeasurement, EscFreesTheMeasurementAndStartsOver) {
  MeasureBoard f;
  f.Start(dtSokuteiMen);
  f.Click(0, 0);
  f.Click(10, 0);
  SokuteiMen_esc(*f.box);
  EXPECT_EQ(f.M(), nullptr);
  EXPECT_EQ(f.box->FB_Switch, _off);
  f.Click(5, 5);
  ASSERT_NE(f.M(), nullptr);
  EXPECT_EQ(f.M()->FMyMenData.size(), 1u);
}

TEST(AreaMeasurement, FormattingByUnitDecimalsAndRounding) {
  struct Row {
    uint8_t type, unit, index, marume;
    double nagasa, menseki, xc, yc, xd, yd;
    const char* text;
    const char* number;
  };
  const Row rows[] = {
      {1, 0, 3, 0, 0, 12345678, 0, 0, 0, 0, "12.34m^u2", "12.34"},
      {1, 0, 3, 1, 0, 12345678, 0, 0, 0, 0, "12.35m^u2", "12.35"},
      {1, 0, 3, 2, 0, -12345678, 0, 0, 0, 0, "12.35m^u2", "12.35"},
      // A 10000 x 6000 rectangle of clicked corners: the noise neither cut nor shown.
      {1, 0, 0, 0, 0, 59999999.9997, 0, 0, 0, 0, "60.00000m^u2", "60.00000"},
      {1, 0, 0, 2, 0, 59999999.9997, 0, 0, 0, 0, "60.00000m^u2", "60.00000"},
      {1, 0, 0, 0, 0, 59999991, 0, 0, 0, 0, "59.99999m^u2", "59.99999"},  // a real last digit stays cut
      {1, 0, 0, 2, 0, 59999996, 0, 0, 0, 0, "60.00000m^u2", "60.00000"},
      {1, 1, 5, 0, 0, 250, 0, 0, 0, 0, "2cm^u2", "2"},
      {0, 0, 0, 0, 1000.001, 0, 0, 0, 0, 0, "1.00000 m", "1.00000"},
      {0, 0, 0, 1, 1000.001, 0, 0, 0, 0, 0, "1.00001 m", "1.00001"},
      {0, 2, 9, 2, 12.6, 0, 0, 0, 0, 0, "13 mm", "13"},  // an index above 5: no decimals
      {0, 7, 3, 0, 12.6, 0, 0, 0, 0, 0, "0.00", "0.00"},  // an unknown unit: 0 without a unit
      // Far beyond a 64-bit integer once scaled: still the value, not a wrapped one.
      {0, 2, 0, 0, 1e30, 0, 0, 0, 0, 0, "1000000000000000019884624838656.00000 mm",
       "1000000000000000019884624838656.00000"},
      {2, 0, 5, 0, 0, 0, -1200, 300, 0, 0, "Xc:-1m Yc:0m", "Xc:-1m Yc:0m"},
      {2, 0, 5, 1, 0, 0, -1200, 300, 0, 0, "Xc:0m Yc:1m", "Xc:0m Yc:1m"},  // never "-0"
      {2, 1, 2, 0, 0, 0, 1234.5678, 20, 0, 0, "Xc:123.456cm Yc:2.000cm", "Xc:123.456cm Yc:2.000cm"},
      {2, 0, 7, 0, 0, 0, 1, 1, 0, 0, "", ""},
      {3, 0, 0, 2, 0, 0, 0, 0, 2000, 0, "2.0000 ,0.0000", "2.0000 ,0.0000"},  // 5 decimals show 4
      {3, 2, 4, 0, 0, 0, 0, 0, 1234.56, -7.77, "1234.5 ,-7.7", "1234.5 ,-7.7"},
      {4, 0, 3, 0, 3000, 2000000, 0, 0, 0, 0, "3.00 m2.00m^u2", "3.00 m2.00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    MeasureBoard f;
    f.Start(dtSokuteiMen);
    TSokuteiMenobj& m = f.box->MySokuteiMen.emplace<TSokuteiMenobj>();
    m.FNagasa = r.nagasa, m.FMenSeki = r.menseki, m.Fxc = r.xc, m.Fyc = r.yc, m.Fxd = r.xd, m.Fyd = r.yd;
    RkoteiSun& s = f.box->SunPo;
    s.SokuteiType = r.type;
    s.TaniStyle = {r.unit, r.unit, r.unit};
    s.Tanikazu = {r.index, r.index, r.index};
    s.TaniMarume = r.marume;
    f.Op("SokuteiTaniHenkan");
    EXPECT_EQ(s.MoziRetu, QString::fromUtf8(r.text)) << s.MoziRetu.toStdString();
    EXPECT_EQ(s.MoziRetu_a, QString::fromUtf8(r.number));
  }
}

TEST(AreaMeasurement, CoordinatesAndTheirLabels) {
  MeasureBoard f;
  f.box->FGrupe_Scale().fill(100);
  f.box->SunPo.SokuteiType = 3;
  f.box->SunPo.Skiten_typ = 0;
  f.Start(dtSokuteiMen);
  f.Click(10, 20);
  EXPECT_EQ(f.box->SunPo.MoziRetu, QStringLiteral("0.000, 0.000"));  // the label of the first point
  f.Click(30, 20);
  EXPECT_EQ(f.box->SunPo.MoziRetu_a, QStringLiteral("2.000 ,0.000"));
  EXPECT_EQ(f.box->SunPo.MoziRetu, QStringLiteral("2.000, 0.000"));  // the last label drawn
  f.box->SunPo.Skiten_typ = 1;
  f.Click(30, 40);
  EXPECT_EQ(f.box->SunPo.MoziRetu, QStringLiteral("3.000, 4.000"));
  f.box->SunPo.Skiten_typ = 2;
  f.box->SunPo.Skiten_za = {1000, 1000};
  f.box->SunPo.Tanikazu[2] = 9;  // above 5: labels with 5 decimals
  f.Click(30, 50);
  EXPECT_EQ(f.box->SunPo.MoziRetu, QStringLiteral("2.00000, 4.00000"));
}

TEST(AreaMeasurement, OverlayCircleAndJoinedSegmentsInTheSelectionColour) {
  MeasureBoard f;
  struct Drawn {
    std::string kind;
    double a, b, c, d;
    int width;
  };
  std::vector<Drawn> drawn;
  f.box->figures.Arcd2 = [&](TcadBox& b, double x, double y, double r, double, double, double, double, uint8_t) {
    if (b.pen.mode == PenMode::Copy && b.pen.color == b.drawSettings.FSentakucol)
      drawn.push_back({"arc", x, y, r, 0, b.pen.width});
  };
  f.box->figures.SenTos = [&](TcadBox& b, double x1, double y1, double x2, double y2, uint8_t t) {
    if (b.pen.mode == PenMode::Copy && b.pen.color == b.drawSettings.FSentakucol && t == 1)
      drawn.push_back({"seg", x1, y1, x2, y2, b.pen.width});
  };
  f.Start(dtSokuteiMen);
  f.Click(0, 0);
  f.Click(40, 0);
  drawn.clear();
  f.Click(40, 30);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, "arc");
  EXPECT_DOUBLE_EQ(drawn[0].c, 0.7 / f.box->Fbairitu);
  EXPECT_EQ(drawn[0].width, 2);
  EXPECT_EQ(drawn[1].kind, "seg");
  EXPECT_EQ(drawn[1].c, 40);
  EXPECT_EQ(drawn[1].width, 1);
  EXPECT_EQ(drawn[2].b, 0);
  EXPECT_EQ(drawn[2].d, 30);
  drawn.clear();
  f.box->handlers().RedrawPreviews(*f.box, f.box->FButonType, false);  // what a full redraw puts back
  EXPECT_EQ(drawn.size(), 3u);
  drawn.clear();
  f.box->SwitchCommand(dtNo, Keep::Everything);
  f.box->handlers().RedrawPreviews(*f.box, f.box->FButonType, false);
  EXPECT_TRUE(drawn.empty());
  f.box->InstallDefaultFigures();  // the record goes before the canvas
}

TEST(AreaMeasurement, LabelEndPointsFollowTheStyleAndTheSizeSuffix) {
  MeasureBoard f;
  Rmoziretu2& style = f.box->FMyMoziRetu()[1];
  style.Haba = 30, style.takasa = 40, style.Pitch = 10;
  f.box->FMozi_No = 1;
  struct Row {
    const char16_t* text;
    double angle, ex, ey, mozid;
  };
  const Row rows[] = {
      {u"12", 0, 3.5, 0, 4},                      // half width: W 0.05 each, spacing between
      {u"日本", 0, 7, 0, 4},                      // full width: W 0.1 each
      {u"1", 0, 1.5, 0, 4},                       // short texts are never split
      {u"12", 90, 0, 3.5, 4},
      {u"12345##50/60/0", 0, 14.5, 0, 6},         // width and height replaced, spacing kept
      {u"1##50/60/20/0/0/0", 0, 6, 0, 6},         // one visible character gets a blank
      {u"12345##0/0/0/0/0/0", 0, 18 * 1.5 + 17 * 0.5, 0, 4},  // nothing above 0: all measured
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QString::fromUtf16(r.text).toStdString());
    double ex = 0, ey = 0;
    LabelEndPoint(*f.box, QString::fromUtf16(r.text), ex, ey, r.angle, 0, 0);
    EXPECT_NEAR(ex, r.ex, 1e-9);
    EXPECT_NEAR(ey, r.ey, 1e-9);
    EXPECT_NEAR(f.box->Mozid, r.mozid, 1e-9);
  }
}

TEST(MeasurementOutput, CentroidIsTwoPointsAndATextInOneStep) {
  MeasureBoard f;
  f.box->FGrupe_Scale().fill(100);
  f.box->SunPo.SokuteiType = 2;
  f.Start(dtSokuteiMen);
  for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}) f.Click(x, y);
  const size_t before = f.Elements().size();
  f.Op("SokuteizusinKakutei");
  ASSERT_EQ(f.Elements().size(), before + 3);
  const Rdata& origin = f.Elements()[before];
  const Rdata& centre = f.Elements()[before + 1];
  const Rdata& text = f.Elements()[before + 2];
  EXPECT_EQ(origin.ztyp, DrTen);
  EXPECT_NEAR(origin.tx1, 0, 1e-9);
  EXPECT_NEAR(centre.tx1, 20, 1e-9);  // paper mm: handed over in real mm and divided back
  EXPECT_NEAR(centre.ty1, 10, 1e-9);
  EXPECT_EQ(text.ztyp, DrMozi);
  EXPECT_EQ(f.box->MyDraw1().FStrList[text.s], f.box->SunPo.MoziRetu);
  Undo2(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
}

TEST(MeasurementOutput, CoordinateTextsAreOneStep) {
  MeasureBoard f;
  f.box->FGrupe_Scale().fill(100);
  f.box->SunPo.SokuteiType = 3;
  f.box->SunPo.Skiten_typ = 1;
  f.Start(dtSokuteiMen);
  f.Click(10, 20);
  f.Click(30, 20);
  f.Op("Sokuteiza_hozon");
  ASSERT_EQ(f.Elements().size(), 2u);
  EXPECT_EQ(f.box->MyDraw1().FStrList[f.Elements()[0].s], QStringLiteral("1.000, 2.000"));
  EXPECT_EQ(f.box->MyDraw1().FStrList[f.Elements()[1].s], QStringLiteral("3.000, 2.000"));
  EXPECT_EQ(f.Elements()[1].glp, 3);
  EXPECT_EQ(f.Elements()[1].lay, 7);
  Undo2(*f.box);
  EXPECT_TRUE(f.Elements().empty());
}

TEST(MeasurementOutput, ListsNeedTheMeasuringStateAndGiveMetres) {
  MeasureBoard f;
  f.box->FGrupe_Scale().fill(100);
  f.box->SunPo.TaniStyle = {0, 0, 2};  // coordinates in mm: the list stays in metres
  f.box->SunPo.Skiten_typ = 0;
  f.Start(dtSokuteiMen);
  f.Click(10, 20);
  f.Click(40, 20);
  QStringList lines;
  SokuteiMenzatoru(*f.box, lines, false);
  EXPECT_EQ(lines, (QStringList{"   0.000,   0.000", "   3.000,   0.000"}));
  lines.clear();
  SokuteiMenzatoru2(*f.box, lines, 0, 999, 1);
  EXPECT_EQ(lines, (QStringList{"1 0.000 0.000", "2 300.000 0.000"}));
  lines.clear();
  SokuteiMenzatoru2(*f.box, lines, 0, 1.5, 1);
  EXPECT_EQ(lines, (QStringList{"1 100.000 150.000 200.000", "2 400.000 150.000 200.000"}));
  lines.clear();
  f.box->SwitchCommand(dtSokuteiKeka, Keep::Everything);
  SokuteiMenzatoru(*f.box, lines, true);
  EXPECT_TRUE(lines.isEmpty());
}

TEST(MeasurementOutput, ResultPlacementAddsTheTextAndNotifies) {
  MeasureBoard f;
  f.box->SunPo.H_kakudo = 30;
  f.box->SunPo.Zikukaku = 350;
  f.box->SunPo.MHeikoEncyoku = 2;
  f.Start(dtSokuteiKeka);
  f.box->SunPo.MoziRetu = QStringLiteral("12.5 m");
  f.Click(50, 60);
  ASSERT_EQ(f.Elements().size(), 1u);
  const Rdata& t = f.Elements()[0];
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_NEAR(t.kakudo, 20, 1e-9);
  EXPECT_EQ(f.box->MyDraw1().FStrList[t.s], QStringLiteral("12.5 m"));
  EXPECT_EQ(f.box->SunPo.MHeikoEncyoku, 0);
  EXPECT_EQ(f.Notes(panel_note::kPointGiven), 1);
  Undo2(*f.box);
  EXPECT_TRUE(f.Elements().empty());

  f.box->SunPo.MoziRetu.clear();
  f.Click(70, 60);
  EXPECT_TRUE(f.Elements().empty());
  EXPECT_EQ(f.Notes(panel_note::kPointGiven), 1);
}

}  // namespace
}  // namespace kelvo
