// The wall quantity command on the canvas: the refusals (ellipses, more than 2000 elements), the
// labels as one undo step that starts only when the run writes, the table in the copy buffer in
// the current pen colour, and the list-fed tables.
#include "canvas/commands/areas/wall_quantity_commands.h"

#include "calc_objects/areas/aggregation_engine.h"

#include "canvas/commands/text_board.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace kelvo {
namespace {

// Write group 3 layer 7, pen 5, style 4 (5 mm wide, 4 mm high, 1 mm spacing); range selection.
struct Board : test::TextBoard {
  ScopedScriptedDialogs dialogs;
  Board() {
    CommandSettingsRec& cs = scoped.get().command;
    cs.set_WallMultiplier(1, 1.0);
    cs.set_WallMultiplier(3, 2.0);
    cs.set_WallDigits(1);
    box->SwitchCommand(dtHani, Keep::Everything);
    box->image().fill(0xFFFFFFFF);
  }
  // Marks element i selected, as a range selection does.
  void Select(size_t i) {
    store.Fdata[i].flg = 1;
    box->FHaniAka_Cyu = true;
  }
  // A line of pen `col` as its own undo step, selected.
  void WallLine(double x1, double y1, double x2, double y2, uint8_t col = 1) {
    box->FPencol = col;
    box->AddLineEntity(store, x1, y1, x2, y2);
    box->FPencol = 5;
    Select(store.Fdata.size() - 1);
  }
  size_t Texts() const {
    return static_cast<size_t>(std::count_if(store.Fdata.begin(), store.Fdata.end(),
                                             [](const Rdata& d) { return d.ztyp == DrMozi; }));
  }
  bool AnySelected() const {
    return std::any_of(store.Fdata.begin(), store.Fdata.end(), [](const Rdata& d) { return d.flg == 1; });
  }
};

TEST(WallQuantityCommand, AtMost2000SelectedElements) {
  Board b;
  for (int i = 0; i < 2001; ++i) b.WallLine(0, i, 1000, i);
  EXPECT_FALSE(Kaberyou_Hozon(*b.box, 0));
  ASSERT_EQ(b.dialogs->shown.size(), 1);
  EXPECT_EQ(b.dialogs->shown[0], QString::fromUtf16(kAggregationTooManyMessage));
  EXPECT_FALSE(b.AnySelected());
  EXPECT_EQ(b.Texts(), 0u);
  EXPECT_TRUE(b.store.FCopydata.empty());

  for (size_t i = 1; i < b.store.Fdata.size(); ++i) b.Select(i);
  EXPECT_TRUE(Kaberyou_Hozon(*b.box, 0));
  EXPECT_EQ(b.dialogs->shown.size(), 1);
  EXPECT_EQ(b.Texts(), 4000u);  // a length and a multiplier label per line
}

TEST(WallQuantityCommand, EllipsesAreRefusedBeforeAnythingIsMade) {
  for (const double henpei : {0.5, 0.995, 1.0}) {
    SCOPED_TRACE(henpei);
    Board b;
    b.WallLine(0, 0, 1000, 0);
    b.box->AddCircleEntity(b.store, true, 0, 0, 10, henpei, 0, 0, 0);
    b.Select(b.store.Fdata.size() - 1);
    const size_t before = b.store.Fdata.size();
    const bool refused = henpei == 0.5;
    EXPECT_EQ(Kaberyou_Hozon(*b.box, 0), !refused);
    EXPECT_FALSE(b.AnySelected());
    if (refused) {
      ASSERT_EQ(b.dialogs->shown.size(), 1);
      EXPECT_EQ(b.dialogs->shown[0], QString::fromUtf16(kAggregationEllipseMessage));
      EXPECT_EQ(b.store.Fdata.size(), before);
      EXPECT_TRUE(b.store.FCopydata.empty());
    } else {
      EXPECT_TRUE(b.dialogs->shown.isEmpty());
      EXPECT_EQ(b.store.Fdata.size(), before + 2);
    }
  }
}

TEST(WallQuantityCommand, NothingSelectedOrAnEmptyDrawingGivesFalse) {
  Board b;
  EXPECT_FALSE(Kaberyou_Hozon(*b.box, 0));
  b.WallLine(0, 0, 1000, 0);
  b.store.Fdata.back().flg = 0;
  EXPECT_FALSE(Kaberyou_Hozon(*b.box, 0));
  EXPECT_TRUE(b.dialogs->shown.isEmpty());
  EXPECT_EQ(b.store.Fdata.size(), 1u);
}

TEST(WallQuantityCommand, ARunWithoutWallLinesKeepsTheLastStepUndoable) {
  Board b;
  b.OneLine();
  b.Select(static_cast<size_t>(b.SelectedText(QStringLiteral("10"), 0, 50)));
  const size_t before = b.store.Fdata.size();
  EXPECT_TRUE(Kaberyou_Hozon(*b.box, 0));
  EXPECT_EQ(b.store.Fdata.size(), before);
  EXPECT_TRUE(b.store.FCopydata.empty());
  // The text's own step is still the one Back takes away.
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), before - 1);
  EXPECT_EQ(b.Texts(), 0u);
}

TEST(WallQuantityCommand, OneUndoTakesEveryLabelOfTheRunAndNothingOlder) {
  Board b;
  b.WallLine(0, 0, 2000, 0, 1);
  b.WallLine(0, 100, 1000, 100, 3);
  b.WallLine(0, 0, 0, 3000, 3);
  ASSERT_TRUE(Kaberyou_Hozon(*b.box, 0));
  ASSERT_EQ(b.Texts(), 6u);
  QStringList labels;
  for (const Rdata& d : b.store.Fdata) {
    if (d.ztyp != DrMozi) continue;
    labels << b.store.FStrList.at(d.s);
    EXPECT_EQ(d.typ, 1);
    EXPECT_EQ(d.col, 1);  // not the pen colour
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_EQ(d.no, 4);
    EXPECT_EQ(d.flg, 0);
  }
  EXPECT_EQ(labels, (QStringList{"2.00", "<1.0>", "1.00", "<2.0>", "3.00", "<2.0>"}));
  Undo2(*b.box);
  EXPECT_EQ(b.Texts(), 0u);
  EXPECT_EQ(b.store.Fdata.size(), 3u);
}

TEST(WallQuantityCommand, TheTableIsPlacedInTheCurrentPenColour) {
  Board b;
  b.WallLine(0, 0, 2000, 0, 3);
  ASSERT_TRUE(Kaberyou_Hozon(*b.box, 0));
  ASSERT_FALSE(b.store.FCopydata.empty());
  for (const Rdata& d : b.store.FCopydata) {
    EXPECT_EQ(d.col, 5);
    if (d.ztyp == DrMozi) {
      EXPECT_LT(d.s, b.store.FDDStrList.size());
    }
  }
  EXPECT_TRUE(b.store.FDDStrList.contains(QStringLiteral("Ｘ方向合計")));
  EXPECT_EQ(b.box->Dstart.x, 0);
  EXPECT_EQ(b.box->SunPo.b_x, 1.0);

  const size_t before = b.store.Fdata.size();
  b.box->SwitchCommand(dtcopyMenseki, Keep::Everything);
  b.Click(100, 100);
  ASSERT_GT(b.store.Fdata.size(), before);
  bool total = false;
  for (size_t i = before; i < b.store.Fdata.size(); ++i) {
    const Rdata& d = b.store.Fdata[i];
    if (d.ztyp == DrSen) {
      EXPECT_EQ(d.col, 5);
    }
    if (d.ztyp == DrMozi) total = total || b.store.FStrList.at(d.s) == QStringLiteral("Ｘ方向合計");
  }
  EXPECT_TRUE(total);
}

// A placed table is undone on its own when the output wrote nothing into the drawing, and
// together with the labels when it wrote them; the user's step before it is never taken.
TEST(WallQuantityCommand, APlacedTableIsUndoneWithoutTheUsersStepBeforeIt) {
  struct Case {
    const char* name;
    bool labels;  // the output writes labels (wall quantity) or only a table (a list)
  } cases[] = {{"table from the bulk input", false}, {"wall quantity with labels", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.WallLine(0, 0, 2000, 0, 3);  // the user's last step
    if (c.labels) {
      ASSERT_TRUE(Kaberyou_Hozon(*b.box, 0));
    } else {
      b.store.Fdata[0].flg = 0;
      ASSERT_TRUE(KaberyouHyou_Hozon(*b.box, 5, {QStringLiteral("1\t2")}));  // the bulk input's table
    }
    ASSERT_FALSE(b.store.FCopydata.empty());
    const size_t afterOutput = b.store.Fdata.size();
    b.box->SwitchCommand(dtcopyMenseki, Keep::Everything);
    b.Click(100, 100);
    ASSERT_GT(b.store.Fdata.size(), afterOutput);
    Undo2(*b.box);
    // The wall line stays; the labels and the table go.
    ASSERT_EQ(b.store.Fdata.size(), 1u);
    EXPECT_EQ(b.store.Fdata[0].ztyp, DrSen);
    EXPECT_DOUBLE_EQ(b.store.Fdata[0].x2, 2000);
  }
}

TEST(WallQuantityCommand, AListFedTableWithAnEmptyListAddsNothing) {
  Board b;
  b.OneLine();
  EXPECT_TRUE(KaberyouHyou_Hozon(*b.box, 4, {}));
  EXPECT_TRUE(b.store.FCopydata.empty());
  Undo2(*b.box);
  EXPECT_TRUE(b.store.Fdata.empty());
}

TEST(WallQuantityCommand, LoadCentreAndEccentricityWritePointsAndLabelsAsOneStep) {
  struct Case {
    uint8_t kind;
    size_t points, texts;
  } cases[] = {{kAggLoadCentre, 1, 1}, {kAggEccentricity, 2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Board b;
    b.Select(size_t(b.SelectedText(QStringLiteral("10"), 0, 0)));
    b.Select(size_t(b.SelectedText(QStringLiteral("10"), 10, 10)));
    b.SelectedText(QStringLiteral("K12.5"), 0, 0);
    b.SelectedText(QStringLiteral("K12.5"), 0, 10);
    b.SelectedText(QStringLiteral("K10"), 0, 0, 90);
    b.SelectedText(QStringLiteral("K10"), 10, 0, 90);
    const size_t before = b.store.Fdata.size();
    ASSERT_TRUE(Kaberyou_Hozon(*b.box, c.kind));
    size_t points = 0;
    for (size_t i = before; i < b.store.Fdata.size(); ++i) points += b.store.Fdata[i].ztyp == DrTen;
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(b.store.Fdata.size() - before, c.points + c.texts);
    EXPECT_TRUE(b.dialogs->shown.isEmpty());
    Undo2(*b.box);
    EXPECT_EQ(b.store.Fdata.size(), before);
  }
}

TEST(WallQuantityCommand, ARefusedEccentricityWritesNothingAndKeepsTheLastStep) {
  Board b;
  b.Select(size_t(b.SelectedText(QStringLiteral("10"), 0, 0)));
  b.SelectedText(QStringLiteral("K12.5"), 0, 0);
  const size_t before = b.store.Fdata.size();
  Kaberyou_Hozon(*b.box, kAggEccentricity);
  EXPECT_EQ(b.dialogs->shown, (QStringList{QString::fromUtf16(kNoStiffnessYMessage)}));
  EXPECT_EQ(b.store.Fdata.size(), before);
  // The last text's own step is still the one Back takes away.
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), before - 1);
}

// What the engine returns to be said is shown by the command, once, with the engine's text; a
// warning lets the run write its result, a refusal or an error leaves it without one.
TEST(WallQuantityCommand, ShowsWhatTheEngineMetAndWritesWhatItLeft) {
  struct Case {
    const char* name;
    std::function<void(Board&)> run;
    QString message;
    bool table;  // something reaches the copy buffer
  };
  const Case cases[] = {
      {"an ellipse the circumference skips",
       [](Board& b) {
         // Flat enough for the sum, not for the command's own refusal of ellipses.
         b.box->AddCircleEntity(b.store, true, 0, 0, 10, 0.995, 0, 0, 0);
         b.Select(b.store.Fdata.size() - 1);
         b.box->AddCircleEntity(b.store, true, 50, 0, 10, 1.0, 0, 0, 0);
         b.Select(b.store.Fdata.size() - 1);
         EXPECT_TRUE(Kaberyou_Hozon(*b.box, kAggCircumference));
       },
       QString::fromUtf16(kEllipseLengthMessage), true},
      {"a load centre without a load",
       [](Board& b) {
         b.SelectedText(QStringLiteral("K1"), 0, 0);
         const size_t before = b.store.Fdata.size();
         EXPECT_TRUE(Kaberyou_Hozon(*b.box, kAggLoadCentre));
         EXPECT_EQ(b.store.Fdata.size(), before);  // no point, no label
       },
       QString::fromUtf16(kNoLoadMessage), false},
      {"a bulk formula reading a column after its own",
       [](Board& b) { EXPECT_TRUE(KaberyouHyou_Hozon(*b.box, kAggBulkText, {QStringLiteral("1\t2\t$+(1,5")})); },
       QString::fromUtf16(kBulkForwardReferenceMessage), true},
      {"a bulk formula whose column is no whole number",
       [](Board& b) { EXPECT_TRUE(KaberyouHyou_Hozon(*b.box, kAggBulkText, {QStringLiteral("1\t$+(a,2")})); },
       QStringLiteral("'a' is not a valid integer value"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    c.run(b);
    EXPECT_EQ(b.dialogs->shown, QStringList{c.message});
    EXPECT_EQ(b.dialogs->buttonSets, QList<MsgButtons>{MsgButtons::Ok});
    EXPECT_EQ(!b.store.FCopydata.empty(), c.table);
  }
}

TEST(WallQuantityCommand, TheLengthListKeepsItsColoursInTheCopyBuffer) {
  Board b;
  b.WallLine(0, 0, 1000, 0, 3);
  ASSERT_TRUE(Kaberyou_Hozon(*b.box, kAggLengthList));
  std::set<int> colours;
  for (const Rdata& d : b.store.FCopydata)
    if (d.ztyp == DrSen) colours.insert(d.col);
  EXPECT_EQ(colours.size(), 10u);  // colour 2 of the headers and each row's own
  for (const Rdata& d : b.store.FCopydata) {
    if (d.ztyp == DrMozi) {
      EXPECT_EQ(d.col, 1);
    }
  }
}

}  // namespace
}  // namespace kelvo
