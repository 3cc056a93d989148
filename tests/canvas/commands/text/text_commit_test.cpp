// The text commit operations and the circle commit: angles, strings, groups and layers, undo
// steps, the display set, end points from strings and styles.
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text_board.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::TextBoard;

// The stored angle is text angle plus axis angle, brought into 0 to below 360: 350 + 20 gives 10,
// 340 + 20 gives exactly 0, and -10 + 0 gives 350.
TEST(TextCommit, PendingTextTakesTheWrappedAngleTheStyleAndTheWriteGroupAndLayer) {
  struct Case {
    double angle, axis, kakudo;
  } cases[] = {{350, 20, 10}, {340, 20, 0}, {30, 0, 30}, {-10, 0, 350}};
  for (const Case& c : cases) {
    TextBoard b;
    b.OneLine();
    b.box->SunPo.MoziRetu = QStringLiteral("文字");
    // Four different values, so a swapped coordinate would show in the checks of mx1 and my2.
    b.box->SunPo.M_HD = {1, 2, 3, 4};
    b.box->SunPo.H_kakudo = c.angle;
    b.box->SunPo.Zikukaku = c.axis;
    b.box->SunPo.y_t = 32;
    PendingMoziAdd(*b.box, b.store);
    // The line from the set-up and the text make two records. The undo list below still holds one
    // entry, because opening a new step discarded the line's.
    ASSERT_EQ(b.store.Fdata.size(), 2u);
    const Rdata& d = b.store.Fdata.back();
    EXPECT_EQ(d.ztyp, DrMozi);
    EXPECT_EQ(d.kakudo, c.kakudo) << c.angle << " + " << c.axis;
    EXPECT_EQ(d.no, 4);
    EXPECT_EQ(d.col, 4);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_EQ(d.y_t, 32);
    EXPECT_EQ(d.mx1, 1);
    EXPECT_EQ(d.my2, 4);
    // The record holds only an index into the string list, so the text is checked through that
    // index.
    EXPECT_EQ(b.store.FStrList.at(d.s), QStringLiteral("文字"));
    EXPECT_EQ(b.store.FDdata.size(), 1u);  // a step of its own
    EXPECT_EQ(b.store.FSakugaData.size(), 2u);
  }
}

TEST(TextCommit, StepOnlyWhenAskedAndAnEmptyStringAddsNothing) {
  TextBoard b;
  b.OneLine();
  // Counted relative to the set-up, so strings already in the list do not matter.
  const qsizetype strings = b.store.FStrList.size();
  b.box->SunPo.MoziRetu.clear();
  // The calls that take a step flag ask for a new step here. The emptiness check has to come
  // before the step is opened, or the line's undo entry would be lost although nothing was added.
  PendingMoziAdd(*b.box, b.store);
  PendingMoziAddOpt(*b.box, b.store, true);
  MoziAddRecord(*b.box, b.Template(), QString(), true, b.store);
  MoziAddToLayer(*b.box, b.Template(), QString(), 0, true, b.store);
  MoziAddAndRefresh(*b.box, b.Template(), QString(), true);
  MoziAddFromTemplate(*b.box, b.Template(), QString(), 0, 0);
  EXPECT_EQ(b.store.Fdata.size(), 1u);
  EXPECT_EQ(b.store.FDdata.size(), 1u);  // the line's step is still there
  EXPECT_EQ(b.store.FStrList.size(), strings);

  b.box->SunPo.MoziRetu = QStringLiteral("ab");
  PendingMoziAddOpt(*b.box, b.store, false);
  PendingMoziAddOpt(*b.box, b.store, false);
  EXPECT_EQ(b.store.FDdata.size(), 3u);  // both joined the line's step
  ASSERT_EQ(b.store.Fdata.size(), 3u);
  EXPECT_NE(b.store.Fdata[1].s, b.store.Fdata[2].s);  // the same string twice is two entries
  EXPECT_EQ(b.store.FStrList.size(), strings + 2);
}

// MoziAddToLayer puts the record on write group 3, and its layer argument 0 stands for write layer
// 7 while 5 is taken as given. MoziAddRecord keeps the template's own group 9 and layer 11. Only
// the first add opens a step and the other two join it, hence three undo entries.
TEST(TextCommit, TemplateAddsKeepOrReplaceGroupAndLayerAndClearTheFlags) {
  TextBoard b;
  MoziAddToLayer(*b.box, b.Template(), QStringLiteral("x"), 0, true, b.store);
  MoziAddToLayer(*b.box, b.Template(), QStringLiteral("y"), 5, false, b.store);
  MoziAddRecord(*b.box, b.Template(), QStringLiteral("z"), false, b.store);
  ASSERT_EQ(b.store.Fdata.size(), 3u);
  const struct {
    uint8_t glp, lay;
  } want[] = {{3, 7}, {3, 5}, {9, 11}};
  for (size_t i = 0; i < 3; ++i) {
    const Rdata& d = b.store.Fdata[i];
    EXPECT_EQ(d.glp, want[i].glp) << i;
    EXPECT_EQ(d.lay, want[i].lay) << i;
    EXPECT_EQ(d.flg, 0);
    EXPECT_EQ(d.Pflg, 0);
    EXPECT_EQ(d.mflg1, 0);
    EXPECT_EQ(d.col, 6);
    EXPECT_EQ(d.kakudo, 30);
    EXPECT_EQ(d.mx2, 9);  // the template's base line stays
  }
  EXPECT_EQ(b.store.FStrList.at(b.store.Fdata[2].s), QStringLiteral("z"));
  EXPECT_EQ(b.store.FDdata.size(), 3u);

  // A layer or group outside the tables adds nothing, and leaves no string behind.
  const qsizetype strings = b.store.FStrList.size();
  Rdata bad = b.Template();
  // Group and layer tables are indexed from 0 with 16 layers to a group, so 16 is the first value
  // outside. The range has to be checked before the string is appended, otherwise a refused record
  // would leave an entry that nothing refers to.
  bad.glp = 16;
  MoziAddRecord(*b.box, bad, QStringLiteral("w"), true, b.store);
  MoziAddToLayer(*b.box, b.Template(), QStringLiteral("w"), 16, true, b.store);
  EXPECT_EQ(b.store.Fdata.size(), 3u);
  EXPECT_EQ(b.store.FStrList.size(), strings);
}

// A start of (-10000, -10000) means that the template's own start (1, 2) is kept; other
// coordinates replace it. In both cases the end is measured anew from the start.
TEST(TextCommit, FromTemplateMeasuresFromTheStartAndLeavesTheDisplaySetAlone) {
  TextBoard b;
  b.store.Dcls();
  // Two half-width characters at width 50 and spacing 10: 2.5 + 0.5 + 2.5.
  MoziAddFromTemplate(*b.box, b.Template(), QStringLiteral("ab"), -10000, -10000);
  MoziAddFromTemplate(*b.box, b.Template(), QStringLiteral("ab"), 12, 34);
  ASSERT_EQ(b.store.Fdata.size(), 2u);
  EXPECT_TRUE(b.store.FSakugaData.empty());
  EXPECT_EQ(b.store.FDdata.size(), 2u);
  const Rdata& kept = b.store.Fdata[0];
  EXPECT_EQ(kept.mx1, 1);
  EXPECT_EQ(kept.my1, 2);
  EXPECT_EQ(kept.flg, 1);  // the template's flags stay
  const Rdata& moved = b.store.Fdata[1];
  EXPECT_EQ(moved.mx1, 12);
  EXPECT_EQ(moved.my1, 34);
  // The end lies 5.5 from the new start at 30 degrees, about (16.763, 36.75).
  EXPECT_NEAR(moved.mx2, 12 + 5.5 * std::cos(30 * M_PI / 180), 1e-12);
  EXPECT_NEAR(moved.my2, 34 + 5.5 * std::sin(30 * M_PI / 180), 1e-12);
  // Measuring also leaves the size across the writing direction in Mozid: height 40 in tenths of a
  // millimetre is 4.0.
  EXPECT_DOUBLE_EQ(b.box->Mozid, 4.0);
}

// The old end supplies only the direction and its distance is dropped. In a suffix a zero field
// keeps the style's value, so width 40 still goes with spacing 10 and gives 4.5. A suffix of
// nothing but zeros is no override, and its characters are measured as text: 40 + 7.5 = 47.5.
TEST(TextCommit, EndPointsFollowTheOldDirectionWithTheirOwnMeasuringRules) {
  TextBoard b;
  struct Case {
    QString str;
    double L;
  } cases[] = {
      {QStringLiteral("あい"), 11.0},                 // 5 + 1 + 5
      {QStringLiteral("ab"), 5.5},                    // 2.5 + 0.5 + 2.5
      {QStringLiteral("ab##40/0/0/0/0/0"), 2 + 0.5 + 2},           // two letters of width 40
      {QStringLiteral("abc##0/0/0/0/0/0"), 16 * 2.5 + 15 * 0.5},  // no override: 16 characters
  };
  for (const Case& c : cases) {
    double x1 = 10, y1 = 20, x2 = 10, y2 = -500;  // pointing straight down
    MoziEndPointCalc(*b.box, c.str, x1, y1, x2, y2);
    EXPECT_NEAR(x2, 10, 1e-9) << c.str.toStdString();
    EXPECT_NEAR(y2, 20 - c.L, 1e-9) << c.str.toStdString();
    // The start is passed by reference too, but must come back unchanged.
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 20);
  }
  // Horizontal: exactly the start's y.
  double x1 = 0, y1 = 0.1, x2 = 3, y2 = 0.1;
  // Compared exactly, because even a rounding error in y2 would tilt a horizontal text. The old
  // end at 3 moves out to 5.5.
  MoziEndPointCalc(*b.box, QStringLiteral("ab"), x1, y1, x2, y2);
  EXPECT_EQ(y2, 0.1);
  EXPECT_DOUBLE_EQ(x2, 5.5);

  // From a style: the suffix is measured like any other characters, a surrogate pair as a wide
  // and a half unit, vertical writing advances by the height.
  struct StyleCase {
    QString str;
    int32_t y_t;
    double L;
  } styled[] = {
      {QStringLiteral("ab##40/0/0/0/0/0"), 0, 16 * 2.5 + 15 * 0.5},
      {QString::fromUtf8("\xF0\xA0\x80\x8B"), 0, 5 + 1 + 2.5},
      {QStringLiteral("あb"), 32, 4 + 1 + 2},
  };
  for (const StyleCase& c : styled) {
    // The old end points straight up, so the whole length shows in y. For the surrogate pair that
    // is 8.5: the high half counts 5 plus spacing 1, the low half 2.5.
    double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 1;
    MoziEndPointFromStyle(*b.box, sx1, sy1, sx2, sy2, c.str, 4, c.y_t);
    EXPECT_NEAR(sx2, 0, 1e-12) << c.str.toStdString();
    EXPECT_NEAR(sy2, c.L, 1e-9) << c.str.toStdString();
  }
}

TEST(TextCommit, AddAndRefreshMeasuresTheAddedTextAndRepaintsOnlyItsArea) {
  TextBoard b;
  // Repaints caused by the set-up are dropped, so the single area counted below belongs to the
  // add.
  b.ports.invalidated.clear();
  Rdata t = b.Template();
  t.kakudo = 0;
  // A far too distant end: had the repaint area been taken from it and not from the measured end
  // at 6.5, the width limit below would fail.
  t.mx2 = 500;
  MoziAddAndRefresh(*b.box, t, QStringLiteral("ab"), true);
  ASSERT_EQ(b.store.Fdata.size(), 1u);
  EXPECT_DOUBLE_EQ(b.store.Fdata[0].mx2, 1 + 5.5);
  EXPECT_EQ(b.store.FSakugaData.size(), 1u);
  ASSERT_EQ(b.ports.invalidated.size(), 1u);
  const QRect r = b.ports.invalidated[0];
  EXPECT_LT(r.width(), 40);
  EXPECT_TRUE(r.contains(b.Px(3), b.Py(3)));
}

// One turn is added or taken off at most, so angles further out stay outside the range: 725
// becomes 365 and -400 becomes -40. Exactly 360 becomes 0.
TEST(CircleCommit, AnglesWrapByOneTurnRadiusAndFlatteningAreAbsoluteAndStepsJoin) {
  TextBoard b;
  const struct {
    double in, out;
  } wraps[] = {{370, 10}, {-30, 330}, {360, 0}, {725, 365}, {-400, -40}, {120, 120}};
  b.box->AddCircleEntity(b.store, true, 1, 2, -3, -0.5, 10, 20, 30);
  // The same angle goes into all three angle arguments, so one expected value serves the three
  // fields. Radius 0 is accepted as well. With the flag false these six circles join the first
  // one's step, which makes seven undo entries.
  for (const auto& w : wraps) b.box->AddCircleEntity(b.store, false, 0, 0, 0, 1, w.in, w.in, w.in);
  ASSERT_EQ(b.store.Fdata.size(), 7u);
  const Rdata& first = b.store.Fdata[0];
  EXPECT_EQ(first.ztyp, Dren);
  EXPECT_EQ(first.r, 3);
  EXPECT_EQ(first.henpei, 0.5);
  EXPECT_EQ(first.typ, 2);
  EXPECT_EQ(first.col, 5);
  EXPECT_EQ(first.glp, 3);
  EXPECT_EQ(first.lay, 7);
  for (size_t i = 0; i < std::size(wraps); ++i) {
    const Rdata& d = b.store.Fdata[i + 1];
    EXPECT_EQ(d.r, 0);
    EXPECT_EQ(d.kaisikaku, wraps[i].out) << wraps[i].in;
    EXPECT_EQ(d.syurokaku, wraps[i].out);
    EXPECT_EQ(d.katamuki, wraps[i].out);
  }
  EXPECT_EQ(b.store.FDdata.size(), 7u);  // one step
  EXPECT_EQ(b.store.FSakugaData.size(), 7u);
}

}  // namespace
}  // namespace kelvo
