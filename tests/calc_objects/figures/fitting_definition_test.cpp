// The fitting definition builder: the hand-made plan, section and elevation files, and the rules
// of its lines (placeholders, reference lines, fixed values, circle lines, height and text codes,
// layer tokens) one table at a time.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/fitting_definition.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

QStringList Load(const QString& name) {
  QStringList lines;
  QString reason;
  EXPECT_TRUE(ReadDefinitionFile(test::DataPath(QStringLiteral("definitions/") + name), lines, reason)) << reason.toStdString();
  return lines;
}

RFirstData5Rec Fittings(uint8_t ban, uint8_t type = 0) {
  RFirstData5Rec f;
  f.Taichi_ban = ban;
  f.Tate_Type = type;
  f.TaHeHaba = 1700;
  f.TaHaba = 1700;
  f.TaTakasa = 2000;
  f.TaMikomi = 140;
  f.TaWakuHaba = 35;
  return f;
}

// A plan file of one fitting: the header, the division line, `body`, the closing separator.
QStringList OneFitting(const QStringList& body, const QString& closing = QStringLiteral("991"),
                       const QString& division = QStringLiteral("2 戸")) {
  QStringList l{QStringLiteral("#title"), QStringLiteral("1"), QStringLiteral("990"), division};
  l += body;
  l << closing;
  return l;
}

void ExpectLine(const Rdata& d, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, x1, kTol);
  EXPECT_NEAR(d.y1, y1, kTol);
  EXPECT_NEAR(d.x2, x2, kTol);
  EXPECT_NEAR(d.y2, y2, kTol);
}

TEST(FittingDefinition, PlanFileFirstFittingAtTheUsersSizes) {
  const QStringList lines = Load(QStringLiteral("plan_JW_OPT1.dat"));
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(50, f);
  b.HeimenKeisan(lines);
  EXPECT_TRUE(b.Failure.isEmpty());
  EXPECT_EQ(b.FTateguSousu, 2);
  ASSERT_EQ(b.TTateguData.size(), 7u);
  EXPECT_EQ(b.kazu, 7);
  // Depth ratio 140 / 70; frame placeholders at the division line's 35.
  ExpectLine(b.TTateguData[0], -0.7, 0, -0.7, 2.8);
  EXPECT_EQ(b.TTateguData[0].sflg2, 0x9000);
  ExpectLine(b.TTateguData[1], 34.7, 0, 34.7, 2.8);
  ExpectLine(b.TTateguData[2], 0, 1.4, 34, 1.4);
  EXPECT_EQ(b.TTateguData[2].col, 2);
  EXPECT_EQ(b.TTateguData[2].lay, 12);
  EXPECT_EQ(b.TTateguData[2].sflg2, 0x9000);
  // "-c" is a trailing comment: the layer is the empty token's.
  ExpectLine(b.TTateguData[3], 0, 0, 34, 2.8);
  EXPECT_EQ(b.TTateguData[3].col, 3);
  EXPECT_EQ(b.TTateguData[3].typ, 2);
  EXPECT_EQ(b.TTateguData[3].lay, 0);
  // Circle line 03 with A = 90: arc 0..90 of radius 800 / 50, the line to P2 and the line to Q.
  const Rdata& arc = b.TTateguData[4];
  ASSERT_EQ(arc.ztyp, Dren);
  EXPECT_NEAR(arc.r, 16, kTol);
  EXPECT_NEAR(arc.kaisikaku, 0, kTol);
  EXPECT_NEAR(arc.syurokaku, 90, kTol);
  EXPECT_EQ(arc.henpei, 1);
  EXPECT_EQ(arc.katamuki, 0);
  ExpectLine(b.TTateguData[5], 0, 0, 16, 0);
  ExpectLine(b.TTateguData[6], 0, 0, 0, 16);
  EXPECT_EQ(f.TaMikomi, 140);  // nothing fixed
  EXPECT_EQ(f.TaWakuHaba, 35);
}

TEST(FittingDefinition, PlanFileSecondFittingTakesItsFixedValues) {
  const QStringList lines = Load(QStringLiteral("plan_JW_OPT1.dat"));
  RFirstData5Rec f = Fittings(2);
  TTateguHeiDanobj b(50, f);
  b.HeimenKeisan(lines);
  EXPECT_TRUE(b.WakuMikomi_kotei);
  EXPECT_EQ(f.TaMikomi, 100);
  EXPECT_EQ(f.TaWakuHaba, 50);
  ASSERT_EQ(b.TTateguData.size(), 4u);
  // Three positions 17 apart; depths as in the file; placeholders at the fixed frame 50.
  ExpectLine(b.TTateguData[0], -1, 0, -1, 1.4);
  ExpectLine(b.TTateguData[1], 35, 0, 35, 1.4);
  ExpectLine(b.TTateguData[2], 17, 0.6, 34, 0.6);  // 10002 10003: positions 2 and 3
  // A Japanese word in place of the layer ends the line there.
  ExpectLine(b.TTateguData[3], 0, 0.2, 17, 0.2);
  EXPECT_EQ(b.TTateguData[3].lay, 0);
  EXPECT_EQ(b.TTateguData[3].sflg2, 0x9000);
}

TEST(FittingDefinition, SectionKeepsTheRightJambAsWritten) {
  const QStringList lines = Load(QStringLiteral("section_JW_OPT2.dat"));
  RFirstData5Rec f = Fittings(1, 1);
  f.TaMikomi = 70;
  TTateguHeiDanobj b(50, f);
  b.HeimenKeisan(lines);
  ASSERT_EQ(b.TTateguData.size(), 3u);
  ExpectLine(b.TTateguData[0], -0.7, 0, -0.7, 2);
  ExpectLine(b.TTateguData[1], 21.0 / 50 + 34, 0, 21.0 / 50 + 34, 2);
  ExpectLine(b.TTateguData[2], 0, 1, 34, 1);
}

TEST(FittingDefinition, ElevationFileInUtf16WithZonesTextsAndPoints) {
  const QStringList lines = Load(QStringLiteral("elevation_JW_OPT3.dat"));
  RFirstData5Rec f = Fittings(1, 2);
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisan(lines);
  ASSERT_EQ(b.TTateguData.size(), 6u);
  ExpectLine(b.TTateguData[0], 0, 0, 0, 1990);
  ExpectLine(b.TTateguData[1], 0, 500, 1700, 200);
  const Rdata& text = b.TTateguData[2];
  ASSERT_EQ(text.ztyp, DrMozi);
  ASSERT_EQ(b.FStrData.size(), 1);
  EXPECT_EQ(b.FStrData[0], QStringLiteral("AW"));
  EXPECT_EQ(text.s, 0);
  EXPECT_EQ(text.no, 15);
  EXPECT_EQ(text.mflg1, 2);
  EXPECT_EQ(text.y_t, 0);
  EXPECT_NEAR(text.mx1, 0, kTol);
  EXPECT_NEAR(text.my1, 1000, kTol);
  EXPECT_NEAR(text.mx2, 1800, kTol);
  EXPECT_NEAR(text.kakudo, 0, kTol);
  const Rdata& p1 = b.TTateguData[3];
  ASSERT_EQ(p1.ztyp, DrTen);
  EXPECT_NEAR(p1.tx1, 0, kTol);
  EXPECT_NEAR(p1.ty1, 700, kTol);
  EXPECT_EQ(p1.col, 1);  // a point on a jamb without a colour
  EXPECT_EQ(p1.typ, 1);
  const Rdata& p2 = b.TTateguData[4];
  EXPECT_NEAR(p2.tx1, 1700, kTol);
  EXPECT_NEAR(p2.ty1, -99, kTol);
  EXPECT_EQ(p2.col, 3);
  const Rdata& arc = b.TTateguData[5];
  ASSERT_EQ(arc.ztyp, Dren);
  EXPECT_NEAR(arc.ex1, 500, kTol);
  EXPECT_NEAR(arc.ey1, 200, kTol);
  EXPECT_NEAR(arc.r, 600, kTol);
  EXPECT_NEAR(arc.syurokaku, 180, kTol);
}

// ---- Plans and sections, edge by edge --------------------------------------------------------

struct PlanCase {
  const char* name;
  QStringList lines;
  double scale;
  uint8_t type;
  std::vector<std::array<double, 4>> expected;  // the lines built, in order
};

TEST(FittingDefinition, PlanEdgeCases) {
  const QString jamb = QStringLiteral("1 1 -21 0 -21 70 1 1");
  const std::vector<PlanCase> cases = {
      {"placeholder at 1/1", OneFitting({jamb}), 1, 0, {{-35, 0, -35, 140}}},
      {"placeholder at 1/50", OneFitting({jamb}), 50, 0, {{-0.7, 0, -0.7, 2.8}}},
      {"right placeholder on a plan", OneFitting({QStringLiteral("2 2 21 0 25 0 1 1")}), 1, 0, {{1735, 0, 1735, 0}}},
      {"right jamb of a section as in the file", OneFitting({QStringLiteral("2 2 21 0 25 0 1 1")}), 1, 1,
       {{1721, 0, 1725, 0}}},
      {"outside the placeholder ranges", OneFitting({QStringLiteral("1 1 -20 0 -25.5 0 1 1")}), 1, 0,
       {{-20, 0, -25.5, 0}}},
      {"index 10001 is a span, never a jamb", OneFitting({QStringLiteral("10001 10001 -21 0 -21 70 1 1")}), 1, 0,
       {{-21, 0, -21, 140}}},
      {"reference line before the division line",
       {QStringLiteral("#t"), QStringLiteral("1"), QStringLiteral("990"), QStringLiteral("S 100 50"),
        QStringLiteral("2 戸"), jamb, QStringLiteral("991")},
       1, 0, {{-21, 0, -21, 140}}},
      {"reference line after the division line", OneFitting({QStringLiteral("S 100 50"), jamb}), 1, 0,
       {{-21 * 35.0 / 50, 0, -21 * 35.0 / 50, 70 * 1.4}}},
      {"reference S 0 keeps the depth", OneFitting({QStringLiteral("S 0"), jamb}), 1, 0,
       {{-21 * 0.35, 0, -21 * 0.35, 70}}},
      {"fixed values override a reference line", OneFitting({QStringLiteral("S 100 50"), jamb}, QStringLiteral("991 70 35")),
       1, 0, {{-35, 0, -35, 70}}},
      {"tab-separated fixed values fix nothing", OneFitting({jamb}, QStringLiteral("991\t70\t35")), 1, 0,
       {{-35, 0, -35, 140}}},
      {"a second integer makes a data line", OneFitting({jamb}, QStringLiteral("991"), QStringLiteral("2 3")), 1, 0,
       // No division line has set the frame, the positions or the depth ratio of a new builder.
       {{0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"data before the first separator belongs to no fitting",
       {QStringLiteral("1"), QStringLiteral("1 2 0 0 5 5 1 1"), QStringLiteral("990"), QStringLiteral("2 x"),
        QStringLiteral("1 2 0 0 0 0 1 1"), QStringLiteral("991")},
       1, 0, {{0, 0, 1700, 0}}},
      {"a word in place of the colour ends the line",
       OneFitting({QStringLiteral("1 2 0 0 0 0 赤 1 c E 90 03")}), 1, 0, {{0, 0, 1700, 0}}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    RFirstData5Rec f = Fittings(1, c.type);
    TTateguHeiDanobj b(c.scale, f);
    b.HeimenKeisan(c.lines);
    ASSERT_EQ(b.TTateguData.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const auto& e = c.expected[i];
      ExpectLine(b.TTateguData[i], e[0], e[1], e[2], e[3]);
    }
  }
}

TEST(FittingDefinition, TheWordLineAfterTheColourKeepsNoLayerAndNoCircle) {
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisan(OneFitting({QStringLiteral("1 2 0 0 0 0 赤 1 c E 90 03")}));
  ASSERT_EQ(b.TTateguData.size(), 1u);
  EXPECT_EQ(b.TTateguData[0].col, 0);
  EXPECT_EQ(b.TTateguData[0].typ, 0);
  EXPECT_EQ(b.TTateguData[0].lay, 0);
}

TEST(FittingDefinition, FixedDepthAloneKeepsTheUsersFrame) {
  RFirstData5Rec f = Fittings(1);
  f.TaWakuHaba = 40;
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisan(OneFitting({QStringLiteral("1 2 0 0 0 70 1 1")}, QStringLiteral("991 90")));
  EXPECT_TRUE(b.WakuMikomi_kotei);
  EXPECT_EQ(f.TaMikomi, 90);
  EXPECT_EQ(f.TaWakuHaba, 40);
  ASSERT_EQ(b.TTateguData.size(), 1u);
  ExpectLine(b.TTateguData[0], 0, 0, 1700, 70);  // ratio 1
}

TEST(FittingDefinition, CircleLineKinds) {
  struct Case {
    const char* code;
    double A;
    std::vector<ZuDrawType> kinds;
  };
  const std::vector<Case> cases = {
      {"0", 90, {Dren}},         {"00", 90, {Dren}},           {"01", 90, {Dren, DrSen}},
      {"02", 90, {Dren, DrSen}}, {"03", 90, {Dren, DrSen, DrSen}}, {"04", 90, {}},
      {"05", 90, {DrSen}},       {"06", 90, {DrSen}},          {"07", 90, {DrSen, DrSen}},
      {"08", 90, {}},            {"09", 90, {}},               {"0x", 90, {Dren}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RFirstData5Rec f = Fittings(1);
    TTateguHeiDanobj b(1, f);
    b.HeimenKeisan(OneFitting({QStringLiteral("1 2 0 0 -100 0 1 1 5 e %1 %2").arg(c.A).arg(QString::fromLatin1(c.code))}));
    ASSERT_EQ(b.TTateguData.size(), c.kinds.size());
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      EXPECT_EQ(b.TTateguData[i].ztyp, c.kinds[i]);
      EXPECT_EQ(b.TTateguData[i].lay, 5);
    }
  }
}

TEST(FittingDefinition, CircleLineWithNegativeAngleRunsBackwards) {
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisan(OneFitting({QStringLiteral("1 1 0 0 800 0 1 1 0 E -90 02")}));
  ASSERT_EQ(b.TTateguData.size(), 2u);
  EXPECT_NEAR(b.TTateguData[0].kaisikaku, 270, kTol);
  EXPECT_NEAR(b.TTateguData[0].syurokaku, 0, kTol);
  ExpectLine(b.TTateguData[1], 0, 0, 0, -800);
}

TEST(FittingDefinition, BadLayerCharacterEndsTheBuildEmpty) {
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisan(OneFitting({QStringLiteral("1 2 0 0 0 0 1 1 c"), QStringLiteral("1 2 0 0 0 0 1 1 S")}));
  EXPECT_TRUE(b.TTateguData.empty());
  EXPECT_EQ(b.kazu, 0);
  EXPECT_TRUE(b.Failure.contains(QStringLiteral("6 行目"))) << b.Failure.toStdString();
}

// ---- Thumbnails -------------------------------------------------------------------------------

TEST(FittingDefinition, ThumbnailOfTheFirstFittingWithTitleAndName) {
  const QStringList lines = Load(QStringLiteral("plan_JW_OPT1.dat"));
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(50, f);
  b.HeimenKeisanview(lines, 1, 800);
  EXPECT_EQ(b.FZenMeisyou, QStringLiteral("テスト用建具平面"));
  EXPECT_EQ(b.FMeisyou, QStringLiteral("片開き戸"));
  EXPECT_EQ(b.FTateguSousu, 2);
  ASSERT_EQ(b.TTateguData.size(), 7u);
  // No fixed frame: placeholders at the jamb itself; width 800 at 1/50; depth as in the file.
  ExpectLine(b.TTateguData[0], 0, 0, 0, 1.4);
  ExpectLine(b.TTateguData[1], 16, 0, 16, 1.4);
}

TEST(FittingDefinition, ThumbnailOfAOneFittingFile) {
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisanview(OneFitting({QStringLiteral("1 2 0 0 0 10 1 1")}), 1, 800);
  EXPECT_EQ(b.FTateguSousu, 1);
  EXPECT_EQ(b.FMeisyou, QStringLiteral("戸"));
  // The separator 990 opening the fitting draws nothing.
  ASSERT_EQ(b.TTateguData.size(), 1u);
  ExpectLine(b.TTateguData[0], 0, 0, 800, 10);
}

TEST(FittingDefinition, ThumbnailRefusesAFileWithoutCount) {
  RFirstData5Rec f = Fittings(1);
  TTateguHeiDanobj b(1, f);
  b.HeimenKeisanview({QStringLiteral("#t"), QStringLiteral("two"), QStringLiteral("990"), QStringLiteral("2 x"),
                      QStringLiteral("1 2 0 0 0 10 1 1")},
                     1, 800);
  EXPECT_EQ(b.FTateguSousu, -1);
  EXPECT_TRUE(b.TTateguData.empty());
}

TEST(FittingDefinition, WordsBelowTheThresholdOfEachBuild) {
  const QString line = QStringLiteral("1 2 -85000 0 0 0 1 1");
  const FittingTokens full = TTateguHeiDanobj::SplitFittingLine(line, -90000, false);
  EXPECT_EQ(full[3], QStringLiteral("-85000"));
  EXPECT_EQ(full[8], QStringLiteral("1"));
  const FittingTokens thumb = TTateguHeiDanobj::SplitFittingLine(line, -80000, true);
  EXPECT_TRUE(thumb[3].isEmpty());
  EXPECT_TRUE(thumb[4].isEmpty());
  const FittingTokens named = TTateguHeiDanobj::SplitFittingLine(QStringLiteral("3 片 引き"), -80000, true);
  EXPECT_EQ(named[2], QStringLiteral("片 引き"));
  // A text in token 10 keeps tokens 11 and 12 as they stand.
  const FittingTokens text =
      TTateguHeiDanobj::SplitFittingLine(QStringLiteral("1\t2 0 0 0 0 10000 215 0 \"A\" 語 句 余"), -90000, false);
  EXPECT_EQ(text[2], QStringLiteral("2"));
  EXPECT_EQ(text[10], QStringLiteral("\"A\""));
  EXPECT_EQ(text[11], QStringLiteral("語"));
  EXPECT_EQ(text[12], QStringLiteral("句"));
}

// ---- Codes --------------------------------------------------------------------------------------

TEST(FittingDefinition, LayerTokens) {
  struct Case {
    const char* token;
    bool ok;
    uint8_t layer;
    uint16_t tag;
  };
  const Case cases[] = {
      {"", true, 0, 0x9000},  {"c", true, 12, 0x9000}, {"C", true, 12, 0x9000}, {"7", true, 7, 0x9000},
      {"-c", true, 0, 0x9000}, {"xc", true, 12, 0},     {"12", true, 2, 0},      {"100", true, 0, 0},
      {"1.5", true, 0, 0},    {"S", false, 0, 0},      {"5.", false, 0, 0},     {"g", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    uint8_t layer = 99;
    uint16_t tag = 1;
    EXPECT_EQ(TTateguHeiDanobj::DecodeLayerToken(QString::fromLatin1(c.token), layer, tag), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(layer, c.layer);
    EXPECT_EQ(tag, c.tag);
  }
}

TEST(FittingDefinition, HeightCodes) {
  const std::pair<double, double> cases[] = {{500, 500},   {1000, 200},  {1500, 700}, {1501, -99},
                                             {5000, 1000}, {9990, 1990}, {501, -299}, {-40, -40}};
  for (const auto& [code, height] : cases) {
    SCOPED_TRACE(code);
    EXPECT_NEAR(TTateguHeiDanobj::MapElevationHeight(10, 2000, code), height, kTol);
    EXPECT_NEAR(TTateguHeiDanobj::MapElevationHeight(0, 2000, code), height, kTol);  // 0 zones count as 10
  }
  // A file may name any number of zones: the zone is found without walking them.
  EXPECT_NEAR(TTateguHeiDanobj::MapElevationHeight(2000000000, 2000, 1.5e9), 1.5, 1e-6);
  EXPECT_NEAR(TTateguHeiDanobj::MapElevationHeight(-5, 2000, 900), 2000 + 900 + 5000, kTol);
}

TEST(FittingDefinition, TextCodes) {
  struct Case {
    const char* code;
    uint8_t anchor, style, y_t, mapped;
  };
  const Case cases[] = {
      {"1203", 1, 3, 32, 1}, {"215", 2, 15, 0, 2}, {"412", 4, 12, 0, 6}, {"7", 0, 2, 0, 0},
      {"abc", 0, 2, 0, 0},   {"899", 8, 0, 0, 4},  {"3611", 3, 11, 32, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    uint8_t anchor = 9, style = 9, y_t = 9;
    TTateguHeiDanobj::DecodeTextCode(QString::fromLatin1(c.code), anchor, style, y_t);
    EXPECT_EQ(anchor, c.anchor);
    EXPECT_EQ(style, c.style);
    EXPECT_EQ(y_t, c.y_t);
    EXPECT_EQ(TTateguHeiDanobj::MapTextAnchor(anchor), c.mapped);
  }
  EXPECT_EQ(TTateguHeiDanobj::MapTextAnchor(9), 0);
}

TEST(FittingDefinition, ElevationLinesThatDrawNothing) {
  for (const char* p : {"0 1", "500 1", "700 2", "750 1", "1 0"}) {
    SCOPED_TRACE(p);
    RFirstData5Rec f = Fittings(1, 2);
    TTateguHeiDanobj b(1, f);
    b.HeimenKeisan(OneFitting({QStringLiteral("%1 0 0 0 10 1 1").arg(QString::fromLatin1(p))}));
    EXPECT_TRUE(b.TTateguData.empty());
  }
}

TEST(DefinitionFile, EmptyFileIsAnEmptyListAndAMissingOneAReason) {
  QStringList lines{QStringLiteral("old")};
  QString reason;
  EXPECT_FALSE(ReadDefinitionFile(test::DataPath(QStringLiteral("definitions/none.dat")), lines, reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_EQ(lines, QStringList{QStringLiteral("old")});
  const QStringList split = DefinitionFileLines(QByteArray("a\r\nb\rc\nd"));
  EXPECT_EQ(split, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

}  // namespace
}  // namespace kelvo
