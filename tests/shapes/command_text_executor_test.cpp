// The drawing-command executor: commands, field kinds, modes, attributes, polylines, the text
// commands, the computed figures, failures and bounds, and the placement and preview runs.
#include "shapes/command_text_executor.h"

#include "shapes/script_interpreter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kelvo {
namespace {

// Sizes are in tenths of a millimetre: style 1 is 2.5 wide and 3 high with a pitch of 0.5. Styles
// 1 and 4 differ from the rest so that a test can see which style was used. The expected text
// positions below depend on these numbers.
std::array<Rmoziretu2, 61> Styles() {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& m : s) m.Haba = 20, m.takasa = 20, m.Pitch = 0;
  s[1].Haba = 25, s[1].takasa = 30, s[1].Pitch = 5;
  s[4].Haba = 40, s[4].takasa = 40, s[4].Pitch = 0;
  return s;
}

// Runs the commands in its constructor, so a test only has to look at ok, run and e() afterwards.
// The current colour, line type, text style, group and layer all have different values, which
// shows where a fallback came from.
struct Exec {
  Exec(const QStringList& lines, double scale = 1) {
    ctx.scale = scale;
    ctx.styles = styles;
    ctx.penColour = 7, ctx.penType = 2, ctx.textStyle = 4;
    ctx.writeGroup = 3, ctx.writeLayer = 9;
    run.setScriptLimits(kMaxScriptSteps, 0);  // bounded by work here, not by the clock
    ok = run.RunCommandText(lines, ctx);
  }
  std::array<Rmoziretu2, 61> styles = Styles();
  ClipImportContext ctx;
  TParaGaibuobj run;
  bool ok = false;
  const std::vector<Rdata>& e() const { return run.Copydata; }
};

// The end points are compared in order, so a line with the right position but swapped ends fails.
void ExpectLine(const Rdata& r, double x1, double y1, double x2, double y2) {
  EXPECT_EQ(r.ztyp, DrSen);
  EXPECT_NEAR(r.x1, x1, 1e-9);
  EXPECT_NEAR(r.y1, y1, 1e-9);
  EXPECT_NEAR(r.x2, x2, 1e-9);
  EXPECT_NEAR(r.y2, y2, 1e-9);
}

TEST(CommandTextExecutor, LineMovesAndTurns) {
  // The fifth field turns the line: at 90 degrees (0,0)-(10,0) becomes (0,0)-(0,10). One extra
  // field moves it in x, two move it in x and y, and three are ignored. Coordinates may be sums
  // such as 2*5, and a command name may be upper case, padded with spaces or, as in "linex",
  // longer than the known word.
  struct Case {
    const char* line;
    double x1, y1, x2, y2;
  } cases[] = {
      {"line:0:0:10:0:90:1:1:0", 0, 0, 0, 10},
      {"line:0:0:10:0:90:1:1:0:5:5", 5, 5, 5, 15},
      {"line:0:0:10:0:90:1:1:0:5", 5, 0, 5, 10},
      {"line:0:0:10:0:0:1:1:0:5:5:7", 0, 0, 10, 0},
      {"LINE:0:0:10:0:0:1:1:0", 0, 0, 10, 0},
      {"linex:2*5:0:10:0:0:1:1:0", 10, 0, 10, 0},
      {"  line : 1 : 2 : 3 : 4 : 360 : 1 : 1 : 0  ", 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Exec x({c.line});
    ASSERT_TRUE(x.ok) << x.run.error().toStdString();
    ASSERT_EQ(x.e().size(), 1u);
    ExpectLine(x.e()[0], c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(x.e()[0].glp, 3);
  }
}

TEST(CommandTextExecutor, AttributesAndUnits) {
  // Two of the ten commands only switch the mode, so eight elements are built. Coordinates are
  // divided by 100 until "zusun_set" switches to paper size, and again after "zisun_set".
  Exec x({"line:0:0:10:0:0:103:1:0", "dot:0:0:103", "line:0:0:1:0:0:0:0:16", "line:0:0:1:0:0:11:10:-1",
          "dot:1000:500:3", "zusun_set", "dot:1000:500:3:4", "dot:1:1:3:4:5", "zisun_set", "dot:100:0:3"},
         100);
  ASSERT_TRUE(x.ok);
  ASSERT_EQ(x.e().size(), 8u);
  EXPECT_EQ(x.e()[0].col, 3);
  // A colour of 103 is stored as colour 3 plus this flag value.
  EXPECT_EQ(x.e()[0].sflg2, 0x9000);
  EXPECT_EQ(x.e()[0].x2, 0.1);  // real size: divided by the scale
  EXPECT_EQ(x.e()[1].col, 3);
  EXPECT_EQ(x.e()[1].ztyp, DrTen);
  EXPECT_EQ(x.e()[1].typ, 1);
  // These two lines step just outside the ranges on either side: colours 0 and 11, line types 0
  // and 10, layers 16 and -1. Each falls back to the current value instead of failing.
  for (int i : {2, 3}) {
    EXPECT_EQ(x.e()[i].col, 7);  // the current colour
    EXPECT_EQ(x.e()[i].typ, 2);  // the current line type
    EXPECT_EQ(x.e()[i].lay, 9);  // the write layer
    EXPECT_EQ(x.e()[i].sflg2, 0);
  }
  EXPECT_EQ(x.e()[4].tx1, 10);
  EXPECT_EQ(x.e()[4].ty1, 5);
  EXPECT_EQ(x.e()[4].lay, 9);
  EXPECT_EQ(x.e()[5].tx1, 1000);  // paper mode
  EXPECT_EQ(x.e()[5].lay, 4);
  EXPECT_EQ(x.e()[6].lay, 9);  // more fields than the optional layer: the write layer
  EXPECT_EQ(x.e()[7].tx1, 1);
  EXPECT_FALSE(x.run.zu_sun());
}

TEST(CommandTextExecutor, ArcsBoxesAndPolylines) {
  // The arc is normalised: radius -5 becomes 5, and the angles 370 and -10 become 10 and 350. The
  // second box is one field short and is skipped without an error, so one arc and four box lines
  // remain.
  Exec arc({"arc:0:0:-5:1:370:-10:0:1:1", "box:0:0:10:20:0:1:1:0", "box:0:0:10:10:0:1:1"});
  ASSERT_TRUE(arc.ok);
  ASSERT_EQ(arc.e().size(), 5u);
  EXPECT_EQ(arc.e()[0].r, 5);
  EXPECT_EQ(arc.e()[0].kaisikaku, 10);
  EXPECT_EQ(arc.e()[0].syurokaku, 350);
  EXPECT_EQ(arc.e()[0].henpei, 1);
  ExpectLine(arc.e()[1], 0, 0, 10, 0);   // bottom
  ExpectLine(arc.e()[2], 0, 20, 10, 20);  // top
  ExpectLine(arc.e()[3], 0, 0, 0, 20);   // left
  ExpectLine(arc.e()[4], 10, 0, 10, 20);  // right

  struct Case {
    const char* name;
    QStringList lines;
    // A polyline of n points gives n - 1 lines once it is closed, so three points give two.
    size_t lines_built;
  } cases[] = {
      {"closed by polyline_end", {"polyline_begin:1:1", "point:0:0", "point:10:0", "point:10:10", "polyline_end", "write_end"}, 2},
      // The third point stands second to last: it still joins the polyline.
      {"point second to last", {"polyline_begin:1:1", "point:0:0", "point:10:0", "point:10:10", "polyline_end"}, 2},
      {"upper case end does not close", {"polyline_begin:1:1", "point:0:0", "point:10:0", "POLYLINE_END"}, 0},
      {"one point", {"polyline_begin:1:1", "point:0:0", "polyline_end"}, 0},
      {"point without a polyline", {"point:0:0", "point:1:1", "polyline_end"}, 0},
      {"polyline_begin too short", {"polyline_begin:1", "point:0:0", "point:1:1", "polyline_end"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec x(c.lines);
    // An unfinished or malformed polyline is not an error; the run succeeds and its points build
    // nothing.
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.e().size(), c.lines_built);
  }
}

TEST(CommandTextExecutor, FailuresStopTheRunAndBuildNothing) {
  struct Case {
    const char* name;
    QStringList lines;
    int line;
  } cases[] = {
      {"line with 8 fields", {"dot:0:0:1", "line:0:0:10:10:0:1:1"}, 2},
      {"no number", {"dot:0:0:1", "line:a:0:10:0:0:1:1:0"}, 2},
      {"whole number as a sum", {"line:0:0:10:0:0:1+0:1:0"}, 1},
      {"text split by a colon", {"moji:0:0:0:1:0:0:a:b"}, 1},
      {"sline too short", {"sline:0:0:10:0:1:1:0:1:1"}, 1},
      {"moline too short", {"moline:0:0:10:0:1:A:1:1"}, 1},
      {"dannetu with no number", {"box:0:0:1:1:0:1:1:0", "dannetu:x:0:100:0:1:2:3:1:1:1"}, 2},
      {"hatch at pitch 0", {"hatch1:0:0:100:100:0:0:45:0:1:1"}, 1},
      {"division at pitch 0", {"bunkatusen2:0:0:0:100:100:0:100:100:0:0:0:1:1"}, 1},
  };
  // A sum is accepted for a coordinate but not for a colour, hence the failing "1+0". A colon
  // inside a text pushes its remainder into the layer field, where "b" is no number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec x(c.lines);
    EXPECT_FALSE(x.ok);
    EXPECT_FALSE(x.run.error().isEmpty());
    EXPECT_EQ(x.run.errorLine(), c.line);
    EXPECT_TRUE(x.e().empty());
    EXPECT_TRUE(x.run.MyStrList.isEmpty());
  }
  // In contrast to a short "line", short "box", "dot", "arc" and "moji" commands are skipped, and
  // the run still succeeds with nothing built.
  Exec skipped({"box:0:0:10:10:0:1:1", "dot:0:0", "arc:0:0:1:1:0:0:0:1", "moji:0:0:0:1:0:0", "write_begin", "# c",
                "write_end", "dannetu:0:0:100:0:1:2:3:1:1:1"});
  EXPECT_TRUE(skipped.ok);
  EXPECT_TRUE(skipped.e().empty());
}

TEST(CommandTextExecutor, TextsArePlacedByTheirBasePosition) {
  struct Case {
    const char* line;
    // These are the two ends of the base line. "AB" in style 1 is 2 * 1.25 wide plus half the
    // pitch, 0.25, between its half-width letters: 2.75. The two full-width letters take 2 * 2.5 +
    // 0.5 = 5.5. Base 6 centres the text, giving -2.75 / 2 and -3 / 2; base 2 ends it at the
    // point, so at 90 degrees it starts at 10 - 2.75. Base 9 lands where base 0 does.
    double mx1, my1, mx2, my2;
  } cases[] = {
      {"moji:0:0:0:1:0:0:AB", 0, 0, 2.75, 0},
      {"moji:0:0:0:1:6:0:AB", -1.375, -1.5, 1.375, -1.5},
      {"moji:0:0:0:1:0:0:ああ", 0, 0, 5.5, 0},
      {"moji:10:10:90:1:2:0:AB", 10, 7.25, 10, 10},
      {"moji:0:0:0:1:9:0:\"AB\"", 0, 0, 2.75, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Exec x({c.line});
    ASSERT_TRUE(x.ok);
    ASSERT_EQ(x.e().size(), 1u);
    const Rdata& t = x.e()[0];
    EXPECT_EQ(t.ztyp, DrMozi);
    EXPECT_NEAR(t.mx1, c.mx1, 1e-9);
    EXPECT_NEAR(t.my1, c.my1, 1e-9);
    EXPECT_NEAR(t.mx2, c.mx2, 1e-9);
    EXPECT_NEAR(t.my2, c.my2, 1e-9);
    EXPECT_EQ(t.no, 1);
    EXPECT_EQ(t.col, 1);
    EXPECT_EQ(x.run.MyStrList.size(), 1);
    // An element does not hold its text; s is the index of the text in MyStrList.
    EXPECT_EQ(t.s, 0);
  }
  // Style 0 falls back to the current style 4. Quotes around a text are dropped, and the quoted
  // empty text builds neither an element nor a list entry, which leaves two of the three.
  Exec styles({"moji:0:0:0:0:0:1:A", "moji:0:0:0:61:0:2:A&B:5", "moji:0:0:0:1:0:0:\"\""});
  ASSERT_TRUE(styles.ok);
  ASSERT_EQ(styles.e().size(), 2u);
  EXPECT_EQ(styles.e()[0].no, 4);  // the current style
  EXPECT_EQ(styles.e()[0].col, 0);
  EXPECT_EQ(styles.e()[0].y_t, 32);
  EXPECT_EQ(styles.e()[1].col, 61);
  EXPECT_EQ(styles.e()[1].y_t, 0);
  EXPECT_EQ(styles.e()[1].lay, 5);
  // An ampersand in the command is stored as a plus sign.
  EXPECT_EQ(styles.run.MyStrList, (QStringList{"A", "A+B"}));
  EXPECT_EQ(styles.e()[1].s, 1);
}

TEST(CommandTextExecutor, MeasuredAndFramedTexts) {
  Exec paper({"zusun_set", "sline:0:0:1234.56:0:1:1:0:1:1:0", "sline:0:0:5:0:1:0:0:1:1:0", "sline:10:0:0:0:1:0:0:1:1:0"});
  ASSERT_TRUE(paper.ok);
  // Lengths get a thousands separator and the requested decimals, and a single digit is padded to
  // two places. 1234.56 with one decimal becomes "1,234.6".
  EXPECT_EQ(paper.run.MyStrList, (QStringList{"1,234.6", " 5", "10"}));
  // Each "sline" builds a line and then its text, so index 5 is the text of the third command,
  // which runs from right to left.
  const Rdata& flipped = paper.e()[5];
  EXPECT_EQ(flipped.kakudo, 180);
  EXPECT_NEAR(flipped.my1, -0.5, 1e-9);  // 0.5 below the line as drawn, upside down

  Exec metres({"sline:0:0:2500:0:1:2:1:1:1:0"}, 1);
  // With the unit field at 1 the length is given in metres: 2500 / 1000 with two decimals.
  EXPECT_EQ(metres.run.MyStrList, QStringList{"2.50"});

  Exec ring({"sarc:0:0:5:0.5:30:1:A:1:1"});
  ASSERT_TRUE(ring.ok);
  ASSERT_EQ(ring.e().size(), 2u);
  EXPECT_EQ(ring.e()[0].ztyp, Dren);
  EXPECT_EQ(ring.e()[0].r, 5);
  EXPECT_EQ(ring.e()[0].henpei, 0.5);
  EXPECT_EQ(ring.e()[0].katamuki, 30);
  // Equal start and end angles stand for the full ring.
  EXPECT_EQ(ring.e()[0].kaisikaku, ring.e()[0].syurokaku);
  const Rdata& a = ring.e()[1];
  EXPECT_EQ(a.kakudo, 30);
  // Centred on (0, 0): the middle of the base line plus half the height across it.
  const double s30 = std::sin(30 * M_PI / 180), c30 = std::cos(30 * M_PI / 180);
  EXPECT_NEAR((a.mx1 + a.mx2) / 2 - 1.5 * s30, 0, 1e-9);
  EXPECT_NEAR((a.my1 + a.my2) / 2 + 1.5 * c30, 0, 1e-9);

  Exec box({"sbox:1000:1000:1:5:0:1:AB:1:1:0", "sbox:0:0:1:5:0:1::1:1:0"}, 100);
  ASSERT_TRUE(box.ok);
  ASSERT_EQ(box.e().size(), 9u);
  // The centre 1000 is divided by the scale to 10, while margin and height are paper sizes and
  // stay. Half the width is 2.75 / 2 + 1 = 2.375 and half the height 5 / 2 = 2.5.
  ExpectLine(box.e()[0], 10 - 2.375, 7.5, 10 + 2.375, 7.5);
  ExpectLine(box.e()[1], 10 - 2.375, 12.5, 10 + 2.375, 12.5);
  ExpectLine(box.e()[2], 10 - 2.375, 7.5, 10 - 2.375, 12.5);
  ExpectLine(box.e()[3], 10 + 2.375, 7.5, 10 + 2.375, 12.5);
  EXPECT_NEAR(box.e()[4].mx1, 10 - 1.375, 1e-9);
  EXPECT_NEAR(box.e()[4].my1, 10 - 1.5, 1e-9);
  ExpectLine(box.e()[5], -1, -2.5, 1, -2.5);  // an empty text: the frame of the margins only
}

TEST(CommandTextExecutor, ComputedFigures) {
  // The first hatch has no boundary yet and builds nothing, without an error. The box therefore
  // fills indexes 0 to 3 and the hatch lines start at 4.
  Exec first({"hatchh:10:10:45:0:1:1", "box:0:0:100:100:0:1:1:0", "hatchh:10:10:0:0:1:1"});
  ASSERT_TRUE(first.ok);
  ASSERT_GT(first.e().size(), 4u);
  for (size_t i = 4; i < first.e().size(); ++i) {
    const Rdata& l = first.e()[i];
    EXPECT_EQ(l.ztyp, DrSen);
    EXPECT_NEAR(l.y1, l.y2, 1e-9);
    EXPECT_GE(std::min(l.x1, l.x2), -1e-9);
    EXPECT_LE(std::max(l.x1, l.x2), 100 + 1e-9);
  }

  // A second hatch takes the lines of the first into its boundary: its lines are cut by them.
  Exec alone({"box:0:0:100:100:0:1:1:0", "hatchh:10:10:90:0:1:1"});
  Exec twice({"box:0:0:100:100:0:1:1:0", "hatchh:10:10:0:0:1:1", "hatchh:10:10:90:0:1:1"});
  // The box and the first hatch are subtracted, which leaves the vertical lines. Cut at the
  // horizontal ones they come in more pieces than in the box alone.
  const size_t firstHatch = first.e().size() - 4;
  EXPECT_GT(twice.e().size() - 4 - firstHatch, alone.e().size() - 4);

  // Real size at scale 100: a pitch of 100 is 1 mm on paper between lines already in paper mm.
  Exec real({"box:0:0:1000:1000:0:1:1:0", "hatchh:100:100:0:0:1:1"}, 100);
  // Indexes 4 and 5 must both be hatch lines for the distance below to mean the pitch.
  ASSERT_GT(real.e().size(), 6u);
  EXPECT_NEAR(std::fabs(real.e()[5].y1 - real.e()[4].y1), 1, 1e-9);

  Exec cloud({"kumomark:0:0:100:50:0.5:4:1:1"});
  ASSERT_TRUE(cloud.ok);
  ASSERT_FALSE(cloud.e().empty());
  for (const Rdata& r : cloud.e()) EXPECT_EQ(r.ztyp, Dren);

  // The arc through (0,0), (10,10) and (20,0) has its centre at (10,0) and radius 10. Giving the
  // points in reverse must yield the same angles, 0 to 180, because arcs are stored in one
  // direction.
  for (const char* line : {"t3arc:0:0:10:10:20:0:1:1", "t3arc:20:0:10:10:0:0:1:1"}) {
    SCOPED_TRACE(line);
    Exec arc({line});
    ASSERT_EQ(arc.e().size(), 1u);
    EXPECT_NEAR(arc.e()[0].ex1, 10, 1e-9);
    EXPECT_NEAR(arc.e()[0].ey1, 0, 1e-9);
    EXPECT_NEAR(arc.e()[0].r, 10, 1e-9);
    EXPECT_NEAR(arc.e()[0].kaisikaku, 0, 1e-9);
    EXPECT_NEAR(arc.e()[0].syurokaku, 180, 1e-9);
  }
  // Points that nearly coincide, points on one line and a division into 0 parts have no figure.
  // They are passed over quietly, whereas a pitch of 0 in "bunkatusen2" stops the run.
  Exec none({"t3arc:0:0:10:0:10:0.005:1:1", "t3arc:0:0:10:0:20:0:1:1", "bunkatusen1:0:0:0:100:100:0:100:100:0:0:1:1"});
  EXPECT_TRUE(none.ok);
  EXPECT_TRUE(none.e().empty());

  Exec division({"bunkatusen1:0:0:0:100:100:0:100:100:4:0:105:1"});
  ASSERT_TRUE(division.ok);
  ASSERT_FALSE(division.e().empty());
  for (const Rdata& r : division.e()) {
    EXPECT_EQ(r.col, 5);
    EXPECT_EQ(r.sflg2, 0x9000);
  }
}

TEST(CommandTextExecutor, ElementBoundStopsTheRun) {
  // A side of 100000 at a pitch of 0.1 asks for about a million lines in one direction, from a
  // single command.
  Exec many({"hatch1:0:0:100000:100000:0.1:0.1:0:0:1:1"});
  EXPECT_FALSE(many.ok);
  EXPECT_TRUE(many.run.error().contains(QStringLiteral("要素が多すぎます")));
  EXPECT_TRUE(many.e().empty());

  // Every "hatchh" takes all elements built before it: their sum is bounded too (here with a
  // smaller bound than the program's).
  QStringList hatches{"zusun_set", "box:0:0:100:100:0:1:1:0"};
  for (int i = 0; i < 60; ++i) hatches << "hatchh:1000:1000:0:0:1:1";
  std::array<Rmoziretu2, 61> styles = Styles();
  ClipImportContext ctx;
  ctx.styles = styles;
  TParaGaibuobj work;
  work.setScriptLimits(kMaxScriptSteps, 0);
  work.setHatchWorkLimit(100);
  EXPECT_FALSE(work.RunCommandText(hatches, ctx));
  EXPECT_GT(work.errorLine(), 3);  // the first hatches pass
  EXPECT_TRUE(work.error().contains(QStringLiteral("ハッチの範囲が多すぎます"))) << work.error().toStdString();
  EXPECT_TRUE(work.Copydata.empty());

  // So are the crossing tests of all hatching (a boundary of many arcs at a fine pitch costs
  // many); here a small bound against a square hatched at a pitch of 1.
  TParaGaibuobj tests;
  tests.setScriptLimits(kMaxScriptSteps, 0);
  // The first limit keeps the program's value, so that the second one, 50 crossing tests, is what
  // stops this run.
  tests.setHatchWorkLimit(kMaxHatchBoundaryWork, 50);
  EXPECT_FALSE(tests.RunCommandText({"zusun_set", "box:0:0:100:100:0:1:1:0", "hatchh:1:1:45:0:1:1"}, ctx));
  EXPECT_TRUE(tests.error().contains(QStringLiteral("ハッチの計算が多すぎます"))) << tests.error().toStdString();
  EXPECT_TRUE(tests.Copydata.empty());
}


TEST(CommandTextExecutor, PlacementAndPreviewRuns) {
  const std::array<Rmoziretu2, 61> styles = Styles();
  TParaGaibuobj place;
  place.setScriptLimits(100000, 0);
  const std::array<double, 4> xs{1, 0, 0, 0}, ys{2, 0, 0, 0};
  Rdata none;
  none.ztyp = DrTen;
  // The read point has to be handed over before para_keisan, whose script reads it as %gpread_x1
  // and %gpread_y1.
  place.Gaibuzahyou_yomu(xs, ys, none, none, 0, 0);
  ClipImportContext ctx;
  ctx.scale = 50;
  ctx.styles = styles;
  ctx.writeLayer = 6;
  ParaKeisanResult out;
  ASSERT_TRUE(place.para_keisan(ctx,
                                {"zusun_set", "%gpread_x1 = 999", "line:%gpread_x1:%gpread_y1:100:0:0:1:1:-1",
                                 "$offset:10:0", "$group_set:4", "gpoint_read2"},
                                out));
  EXPECT_EQ(out.kitencount, 2);
  EXPECT_EQ(out.sunpokakudo, 999.0);
  EXPECT_TRUE(place.group_han());
  EXPECT_EQ(place.group_no(), 4);
  EXPECT_TRUE(place.zu_sun());
  ASSERT_EQ(place.Copydata.size(), 1u);
  // Assigning 999 to %gpread_x1 has no effect on the line, which still starts at the read point 1.
  // The offset is subtracted from both ends: 1 - 10 = -9 and 100 - 10 = 90. The scale of 50 plays
  // no part in paper mode.
  ExpectLine(place.Copydata[0], 1 - 10, 2, 90, 0);  // the read point in paper mm, moved by the offset
  EXPECT_EQ(place.Copydata[0].lay, 6);

  TParaGaibuobj view;
  view.setScriptLimits(kMaxScriptSteps, 0);
  // A preview gets no context, just the styles, and works at its own scale: %w = 200 becomes 2.
  ASSERT_TRUE(view.para_View({"  # title", "%w = 200", "line:0:0:%w:0:0:1:1:0", "moji:0:0:0:1:0:0:\"W\""}, styles));
  ASSERT_EQ(view.Copydata.size(), 2u);
  EXPECT_EQ(view.Copydata[0].x2, 2);  // scale 100
  EXPECT_EQ(view.MyStrList, QStringList{"W"});

  TParaGaibuobj failing;
  failing.setScriptLimits(100000, 0);
  EXPECT_FALSE(failing.para_View({"dot:0:0:1", "loop 1000000000 do", "dot:1:1:1", "endloop"}, styles));
  EXPECT_TRUE(failing.Copydata.empty());
  EXPECT_EQ(failing.errorLine(), 2);
}

}  // namespace
}  // namespace kelvo
