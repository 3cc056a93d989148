// Kinds 40 and 100 of the figure generator in the canvas's calling order: the fitting from a
// definition file (rebuild, move, flips, base points, failures) and the line symbol (anchors,
// build triggers, factors, failures).
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"
#include "platform/gui/dialogs.h"
#include "support/test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kelvo {
namespace {

constexpr double kTol = 1e-6;

// Half-width characters exactly 1 mm wide without spacing, 3 mm high.
std::array<Rmoziretu2, 61> Styles() {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& r : s) {
    r.Haba = 20;
    r.takasa = 30;
    r.Pitch = 0;
  }
  return s;
}

const FigureOutput& ComputeOnce(TBuzaidanmenobj& g, FigureSettings& set, uint8_t kind, double x, double y,
                                double scale, double angle, const QStringList& answers) {
  const auto styles = Styles();
  g.syokika(styles, scale);
  return test::ComputeAsPlaced(g, set, kind, 0, 0, x, y, 0, 0, 0, 0, 0, 0, angle, answers);
}

Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

class DefinitionFiles : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  // Computes as the canvas does and takes the failure the compute has to say into `said`.
  void Compute(TBuzaidanmenobj& g, uint8_t kind, double x, double y, double scale = 1, double angle = 0) {
    const FigureOutput& out = ComputeOnce(g, settings, kind, x, y, scale, angle, answers);
    if (!out.definitionFailure.isEmpty()) said << out.definitionFailure;
  }
  QTemporaryDir dir;
  FigureSettings settings;
  ScopedScriptedDialogs dialogs;  // the generator never shows anything itself
  QStringList said;               // the failures the computes returned, in order
  QStringList answers;            // the answers to a line symbol's "INPUT" texts each compute passes
};

// ---- Kind 100 -----------------------------------------------------------------------------------

const char* kSymbols =
    "#symbols\n2\n"
    "99\n0 sym\n"
    "0 0 2 0 5 1 1 1 0\n"
    "0 0 2 1 3 1 0 0 0 \"ABCD\"$\n"
    "0 0 0 0 0 90 1 1 0 e 2 1\n"
    "0 0 1 1 2 2 11 1 0\n"
    "8 0 0 0 0 90 1 1 0 e 1 1\n"
    "99\n2 ring\n"
    "0 0 0 0 0 0 1 1 0 e 2 1\n"
    "0 0 0 0 1 -0.17632698070846498 0 0 0 \"AB\"$\n";

using LineSymbol = DefinitionFiles;

TEST_F(LineSymbol, AnchorsFromTheHeldLine) {
  struct Case {
    bool held;
    Rdata line;
    double x, y, angle;
  };
  const Case cases[] = {
      {false, Rdata(), 7, 8, 0},
      {true, Line(0, 0, 10, 0), 0, 0, 180},
      {true, Line(10, 0, 0, 0), 10, 0, 0},
  };
  for (const Case& c : cases) {
    TBuzaidanmenobj g(Styles(), 1);
    g.px1 = 7, g.py1 = 8;
    if (c.held) g.Sub100_SenDataYomu(c.line, 1);
    double x = 0, y = 0, a = 0;
    g.LineSymbolAnchor(x, y, a);
    EXPECT_NEAR(x, c.x, kTol);
    EXPECT_NEAR(y, c.y, kTol);
    EXPECT_NEAR(a, c.angle, kTol);
  }
}

TEST_F(LineSymbol, FactorsMirrorLinesAndMoveTexts) {
  struct Case {
    double bx, by;
    std::array<double, 4> line;  // (2, 0)-(5, 1) after the factors
    std::array<double, 4> text;  // start and end of "ABCD" (from (2, 1), 4 long)
    double angle;
    double arcStart, arcEnd;     // the arc 0..90
  };
  const Case cases[] = {
      {-1, 1, {-2, 0, -5, 1}, {-6, 1, -2, 1}, 0, 90, 180},
      {2, 1, {4, 0, 10, 1}, {4, 1, 8, 1}, 0, 0, 90},
      {1, -1, {2, 0, 5, -1}, {6, -1, 2, -1}, 180, 270, 0},
  };
  RFirstData18Rec& s = settings.RFirstData18;
  s.SenkiFileName = Write(QStringLiteral("s.txt"), QString::fromUtf8(kSymbols));
  s.senki_ban = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bx * 10 + c.by);
    s.senki_bx = c.bx, s.senki_by = c.by, s.senki_henkou = true;
    TBuzaidanmenobj g(Styles(), 1);
    Compute(g, 100, 0, 0);
    // The arc of pen 11 is left out; the line of pen 11 stays.
    ASSERT_EQ(g.Out.BuzaiData.size(), 4u);
    const Rdata& l = g.Out.BuzaiData[0];
    EXPECT_NEAR(l.x1, c.line[0], kTol);
    EXPECT_NEAR(l.y1, c.line[1], kTol);
    EXPECT_NEAR(l.x2, c.line[2], kTol);
    EXPECT_NEAR(l.y2, c.line[3], kTol);
    const Rdata& t = g.Out.BuzaiData[1];
    EXPECT_NEAR(t.mx1, c.text[0], kTol);
    EXPECT_NEAR(t.my1, c.text[1], kTol);
    EXPECT_NEAR(t.mx2, c.text[2], kTol);
    EXPECT_NEAR(t.my2, c.text[3], kTol);
    EXPECT_NEAR(t.kakudo, c.angle, kTol);
    const Rdata& a = g.Out.BuzaiData[2];
    EXPECT_NEAR(a.kaisikaku, c.arcStart, kTol);
    EXPECT_NEAR(a.syurokaku, c.arcEnd, kTol);
    EXPECT_EQ(a.katamuki, 0);
    EXPECT_EQ(g.Out.BuzaiData[3].col, 11);
    EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("ABCD")});
    EXPECT_EQ(g.Fsksiteikazu, 0);
  }
}

TEST_F(LineSymbol, TurnedWithTheHeldLine) {
  RFirstData18Rec& s = settings.RFirstData18;
  s.SenkiFileName = Write(QStringLiteral("s.txt"), QString::fromUtf8(kSymbols));
  s.senki_ban = 2;
  s.senki_bx = -1;
  TBuzaidanmenobj g(Styles(), 1);
  const double c = std::cos(M_PI / 6), n = std::sin(M_PI / 6);
  g.Sub100_SenDataYomu(Line(10 * c, 10 * n, -10 * c, -10 * n), 1);
  Compute(g, 100, 0, 0);
  EXPECT_NEAR(s.senki_kakudo, 30, kTol);
  EXPECT_EQ(g.Fsksiteikazu, 2);
  ASSERT_EQ(g.Out.BuzaiData.size(), 2u);
  // A mirrored full circle stays whole and untilted before the turn.
  const Rdata& ring = g.Out.BuzaiData[0];
  EXPECT_NEAR(ring.kaisikaku, ring.syurokaku, kTol);
  EXPECT_NEAR(ring.katamuki, 30, kTol);
  EXPECT_NEAR(ring.ex1, 10 * c, kTol);
  EXPECT_NEAR(ring.ey1, 10 * n, kTol);
  // A text of 350 degrees mirrored in the y axis runs on from its other end at 10 degrees, then
  // turns by 30.
  EXPECT_NEAR(g.Out.BuzaiData[1].kakudo, 40, kTol);
}

TEST_F(LineSymbol, TextAngleIsNotWrapped) {
  RFirstData18Rec& s = settings.RFirstData18;
  s.SenkiFileName = Write(QStringLiteral("s.txt"), QString::fromUtf8(kSymbols));
  s.senki_ban = 2;
  TBuzaidanmenobj g(Styles(), 1);
  const double c = std::cos(M_PI / 6), n = std::sin(M_PI / 6);
  g.Sub100_SenDataYomu(Line(10 * c, 10 * n, -10 * c, -10 * n), 1);
  Compute(g, 100, 0, 0);
  EXPECT_NEAR(g.Out.BuzaiData[1].kakudo, 380, kTol);
}

TEST_F(LineSymbol, BuildsOnlyOnItsTriggers) {
  RFirstData18Rec& s = settings.RFirstData18;
  s.SenkiFileName = Write(QStringLiteral("s.txt"), QStringLiteral("#t\n1\n99\n0 x\n0 0 0 0 1 0 0 0 0 \"INPUT\"$\n"));
  s.senki_ban = 1;
  // The answer given decides the text of each build; a new answer alone does not rebuild.
  TBuzaidanmenobj g(Styles(), 1);
  answers = {QStringLiteral("A")};
  Compute(g, 100, 10, 10);
  answers = {QStringLiteral("B")};
  Compute(g, 100, 20, 30);
  // One build for two computes; the figure followed the cursor.
  EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("A")});
  ASSERT_EQ(g.Out.BuzaiData.size(), 1u);
  EXPECT_NEAR(g.Out.BuzaiData[0].mx1, 20, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].my1, 30, kTol);
  EXPECT_FALSE(s.senki_henkou);
  // A held line turns the figure: one more build at 180 degrees.
  g.Sub100_SenDataYomu(Line(0, 0, 10, 0), 1);
  Compute(g, 100, 50, 50);
  EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("B")});
  EXPECT_NEAR(s.senki_kakudo, 180, kTol);
  // An angle set on the panel forces one build and is replaced by the anchor's.
  s.senki_kakudo = 90;
  answers = {QStringLiteral("C")};
  Compute(g, 100, 50, 50);
  answers = {QStringLiteral("D")};
  Compute(g, 100, 60, 50);
  EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("C")});
  EXPECT_TRUE(dialogs->shown.isEmpty());
  EXPECT_TRUE(said.isEmpty());
  EXPECT_NEAR(s.senki_kakudo, 180, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].mx1, 0, kTol);  // at the line's first end, whatever the cursor
}

TEST_F(LineSymbol, MissingFileKeepsTheFigureAndSaysSoOnce) {
  RFirstData18Rec& s = settings.RFirstData18;
  s.SenkiFileName = Write(QStringLiteral("s.txt"), QString::fromUtf8(kSymbols));
  s.senki_ban = 1;
  TBuzaidanmenobj g(Styles(), 1);
  Compute(g, 100, 0, 0);
  const TRdata before = g.Out.BuzaiData;
  s.SenkiFileName = dir.filePath(QStringLiteral("none.txt"));
  for (int i = 0; i < 4; ++i) Compute(g, 100, i, i);
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("定義ファイル「") + s.SenkiFileName)) << said[0].toStdString();
  EXPECT_TRUE(dialogs->shown.isEmpty());
  ASSERT_EQ(g.Out.BuzaiData.size(), before.size());
  EXPECT_EQ(g.Out.BuzaiData[0].x1, before[0].x1);
  EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("ABCD")});
  EXPECT_NE(g.MaesenkiFname, s.SenkiFileName);
}

TEST_F(LineSymbol, ZeroFactorAndEmptyFileName) {
  RFirstData18Rec& s = settings.RFirstData18;
  s.SenkiFileName = Write(QStringLiteral("s.txt"), QString::fromUtf8(kSymbols));
  s.senki_ban = 2;
  TBuzaidanmenobj g(Styles(), 1);
  Compute(g, 100, 0, 0);
  EXPECT_EQ(g.Fsksiteikazu, 2);
  s.senki_bx = 0;
  s.senki_henkou = true;
  Compute(g, 100, 0, 0);
  EXPECT_TRUE(g.Out.BuzaiData.empty());
  EXPECT_EQ(g.Fsksiteikazu, 0);
  s.senki_bx = 1;
  s.senki_henkou = true;
  Compute(g, 100, 0, 0);
  ASSERT_FALSE(g.Out.BuzaiData.empty());
  s.SenkiFileName.clear();
  Compute(g, 100, 0, 0);
  EXPECT_TRUE(g.Out.BuzaiData.empty());
  EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("AB")});
  EXPECT_EQ(g.Fsksiteikazu, 2);
}

// ---- Kind 40 ------------------------------------------------------------------------------------

using Fitting = DefinitionFiles;

// An elevation of two positions 1000 apart with an arc 0..90 of radius 100 and a text "AB" from
// (0, 0) towards (100, 0) at the left jamb.
const char* kElevation =
    "#e\n1\n990\n2 x\n"
    "1 1 0 0 0 90 1 1 0 E 100 0\n"
    "1 1 0 0 100 0 10000 0 0 \"AB\n"
    "1 2 0 0 0 500 1 1 0\n"
    "991\n";

RFirstData5Rec& UseFitting(FigureSettings& s, const QString& file, uint8_t type, uint8_t position = 2) {
  RFirstData5Rec& f = s.RFirstData5;
  f.TaFileName = file;
  f.Taichi_ban = 1;
  f.Tate_Type = type;
  f.TaHeHaba = 1000;
  f.TaHaba = 1000;
  f.TaTakasa = 2000;
  f.TaMikomi = 70;
  f.TaWakuHaba = 35;
  f.Tasinzure = 0;
  f.TaKitenTyp = true;
  f.Tabx = 1;
  f.Taby = 1;
  f.TaFileHen = true;
  s.BasePointPosition = position;
  return f;
}

TEST_F(Fitting, FlipsOfAnArcAndAText) {
  struct Case {
    int32_t bx, by;
    double arcStart, arcEnd;
    double textAngle;
    double lineEndX, lineEndY;
  };
  const Case cases[] = {
      {1, 1, 0, 90, 0, 1000, 500},
      {-1, 1, 90, 180, 0, -1000, 500},
      {1, -1, 270, 0, 180, 1000, -500},
  };
  const QString file = Write(QStringLiteral("e_JW_OPT3.dat"), QString::fromUtf8(kElevation));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bx * 10 + c.by);
    RFirstData5Rec& f = UseFitting(settings, file, 2);
    f.Tabx = c.bx, f.Taby = c.by;
    TBuzaidanmenobj g(Styles(), 1);
    Compute(g, 40, 100, 200);
    EXPECT_FALSE(f.TaFileHen);
    ASSERT_EQ(g.Out.BuzaiData.size(), 3u);
    const Rdata& arc = g.Out.BuzaiData[0];
    EXPECT_NEAR(arc.ex1, 100, kTol);
    EXPECT_NEAR(arc.ey1, 200, kTol);
    EXPECT_NEAR(arc.kaisikaku, c.arcStart, kTol);
    EXPECT_NEAR(arc.syurokaku, c.arcEnd, kTol);
    const Rdata& text = g.Out.BuzaiData[1];
    ASSERT_EQ(text.ztyp, DrMozi);
    EXPECT_NEAR(text.mx1, 100, kTol);
    EXPECT_NEAR(text.my1, 200, kTol);
    EXPECT_NEAR(text.kakudo, c.textAngle, kTol);
    EXPECT_EQ(text.s, 0);
    EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("AB")});
    const Rdata& line = g.Out.BuzaiData[2];
    EXPECT_NEAR(line.x2, 100 + c.lineEndX, kTol);
    EXPECT_NEAR(line.y2, 200 + c.lineEndY, kTol);
  }
}

TEST_F(Fitting, MovesWithoutRebuildingAndTurnsAboutItsOrigin) {
  const QString file = Write(QStringLiteral("e_JW_OPT3.dat"), QString::fromUtf8(kElevation));
  UseFitting(settings, file, 2);
  TBuzaidanmenobj g(Styles(), 1);
  Compute(g, 40, 0, 0, 1, 90);
  ASSERT_EQ(g.Out.BuzaiData.size(), 3u);
  EXPECT_NEAR(g.Out.BuzaiData[2].x2, -500, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[2].y2, 1000, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].katamuki, 90, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[1].kakudo, 90, kTol);
  // The file is not read again: a move only shifts by the cursor's change.
  QFile::remove(file);
  const TRdata before = g.Out.BuzaiData;
  Compute(g, 40, 5, 7, 1, 90);
  ASSERT_EQ(g.Out.BuzaiData.size(), 3u);
  EXPECT_NEAR(g.Out.BuzaiData[2].x2 - before[2].x2, 5, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[2].y2 - before[2].y2, 7, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].ex1 - before[0].ex1, 5, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[1].my2 - before[1].my2, 7, kTol);
  EXPECT_TRUE(said.isEmpty());
}

TEST_F(Fitting, BasePointExtents) {
  struct Case {
    const char* name;
    uint8_t type;
    bool inner;
    uint8_t position;
    double scale;
    double kx, ky;
  };
  const Case cases[] = {
      {"plan, outer side", 0, false, 0, 1, 35, -70},
      {"plan, inner side", 0, true, 0, 1, 0, -70},
      {"elevation top left", 2, false, 0, 10, 3.5, -(196.5 + 7)},
      {"elevation bottom left", 2, false, 2, 10, 3.5, 3.5},
  };
  const QString file = Write(QStringLiteral("p_JW_OPT1.dat"), QStringLiteral("#p\n1\n990\n2 x\n1 2 0 0 0 70 1 1\n991\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RFirstData5Rec& f = UseFitting(settings, file, c.type, c.position);
    f.TaKitenTyp = c.inner;
    TBuzaidanmenobj g(Styles(), c.scale);
    Compute(g, 40, 0, 0, c.scale);
    EXPECT_NEAR(g.Ki_x, c.kx, kTol);
    EXPECT_NEAR(g.Ki_y, c.ky, kTol);
  }
}

TEST_F(Fitting, FixedFittingIsPlacedByItsOwnDepthFromTheStart) {
  RFirstData5Rec& f = UseFitting(settings, test::DataPath(QStringLiteral("definitions/plan_JW_OPT1.dat")), 0, 0);
  f.Taichi_ban = 2;
  f.TaKitenTyp = false;
  TBuzaidanmenobj g(Styles(), 1);
  Compute(g, 40, 0, 0);
  EXPECT_EQ(f.TaMikomi, 100);
  EXPECT_EQ(f.TaWakuHaba, 50);
  EXPECT_NEAR(g.Ki_x, 50, kTol);
  EXPECT_NEAR(g.Ki_y, -100, kTol);
  EXPECT_EQ(g.Out.BuzaiData.size(), 4u);
}

TEST_F(Fitting, BadLayerEndsEmptyAndSaysSoOnce) {
  const QString file = Write(QStringLiteral("bad_JW_OPT1.dat"), QStringLiteral("#p\n1\n990\n2 x\n1 2 0 0 0 70 1 1 S\n991\n"));
  RFirstData5Rec& f = UseFitting(settings, file, 0);
  TBuzaidanmenobj g(Styles(), 1);
  Compute(g, 40, 0, 0);
  Compute(g, 40, 1, 1);
  f.TaFileHen = true;
  Compute(g, 40, 2, 2);
  EXPECT_TRUE(g.Out.BuzaiData.empty());
  EXPECT_FALSE(f.TaFileHen);
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(file));
  EXPECT_TRUE(said[0].contains(QStringLiteral("5 行目")));
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(Fitting, UnreadableFileKeepsTheFigureAndTheFlag) {
  const QString file = Write(QStringLiteral("e_JW_OPT3.dat"), QString::fromUtf8(kElevation));
  RFirstData5Rec& f = UseFitting(settings, file, 2);
  TBuzaidanmenobj g(Styles(), 1);
  Compute(g, 40, 0, 0);
  const TRdata before = g.Out.BuzaiData;
  f.TaFileName = dir.filePath(QStringLiteral("gone.dat"));
  f.TaFileHen = true;
  for (int i = 0; i < 3; ++i) Compute(g, 40, i, i);
  EXPECT_TRUE(f.TaFileHen);
  EXPECT_EQ(said.size(), 1);
  ASSERT_EQ(g.Out.BuzaiData.size(), before.size());
  EXPECT_EQ(g.Out.BuzaiData[2].x2, before[2].x2);
  EXPECT_EQ(g.BMyTateText.size(), 8);
}

}  // namespace
}  // namespace kelvo
