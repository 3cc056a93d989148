// Undo and redo on the canvas: chains over added, deleted and moved elements, the selection's
// deletion as a step, and the command states that change what undo does.
#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvo {
namespace {

using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

// The lines of the drawing by their first end, in order of x.
std::vector<double> LineXs(Tdrawinp& st) {
  std::vector<double> xs;
  for (const Rdata& d : st.Fdata) xs.push_back(d.ztyp == DrSen ? d.x1 : -d.tx1);
  std::sort(xs.begin(), xs.end());
  return xs;
}

TEST(Undo, AddUndoRedoUndo) {
  SelectionFixture f;
  f.Add(SelLine(10, 10, 20, 20));
  f.Ready();
  f.store().Dcls();
  f.store().data_add(SelLine(30, 10, 40, 20));
  const auto before = std::vector<double>{10}, after = std::vector<double>{10, 30};
  Undo2(*f.box);
  EXPECT_EQ(LineXs(f.store()), before);
  Undo2(*f.box);
  EXPECT_EQ(LineXs(f.store()), after);
  Undo2(*f.box);
  EXPECT_EQ(LineXs(f.store()), before);
  EXPECT_EQ(f.store().Fleyson[LeysonIndex(0, 0)], 1);  // the content map follows
}

TEST(Undo, DeleteTheSelectionThenUndoAndRedo) {
  SelectionFixture f;
  f.Add(SelLine(10, 10, 20, 20));
  f.Add(SelLine(30, 10, 40, 20));
  f.Add(SelLine(50, 10, 60, 20));
  f.Add(SelPoint(70, 10));
  f.Ready();
  f.store().data_add(SelLine(90, 0, 95, 0));  // an older step that the deletion replaces
  RangeSelect(*f.box, false, 25, 0, 80, 30, 0);
  f.box->FHaniAka_Cyu = true;
  Sakuzyo(*f.box, true, false, true);
  EXPECT_FALSE(f.box->FHaniAka_Cyu);
  EXPECT_EQ(LineXs(f.store()), (std::vector<double>{10, 90}));
  Undo2(*f.box);
  EXPECT_EQ(LineXs(f.store()), (std::vector<double>{-70, 10, 30, 50, 90}));
  for (const Rdata& d : f.store().Fdata) EXPECT_EQ(d.flg, 0);  // they come back unselected
  Undo2(*f.box);
  EXPECT_EQ(LineXs(f.store()), (std::vector<double>{10, 90}));
  Undo2(*f.box);
  EXPECT_EQ(LineXs(f.store()), (std::vector<double>{-70, 10, 30, 50, 90}));
}

TEST(Undo, MoveAndAnAddedThenDeletedElementInOneStep) {
  SelectionFixture f;
  for (int i = 0; i < 5; ++i) f.Add(SelLine(10 * i, 0, 10 * i + 5, 5));
  f.Ready();
  // A move of element 1 with a helper line added and deleted again within the step.
  f.store().Dcls();
  Rdata moved = f.store().Fdata[1];
  f.store().data_add(SelLine(500, 500, 510, 510));
  f.store().data_del(1);
  moved.x1 += 100, moved.x2 += 100;
  f.store().data_add(moved);
  f.store().data_del(static_cast<int32_t>(f.store().Fdata.size() - 2));
  f.store().data_del(1);  // the helper, which the first deletion moved into slot 1
  const std::vector<double> before{0, 10, 20, 30, 40};
  const std::vector<double> after = LineXs(f.store());
  ASSERT_EQ(after.size(), 4u);
  for (int turn = 0; turn < 5; ++turn) {
    Undo2(*f.box);
    EXPECT_EQ(LineXs(f.store()), turn % 2 == 0 ? before : after) << turn;
  }
}

TEST(Undo, CommandStatesChangeWhatUndoDoes) {
  SelectionFixture f;
  f.Add(SelLine(10, 10, 20, 20));
  f.Ready();
  f.store().Fdata[0].flg = 1;
  Sakuzyo(*f.box, false, false, true);
  f.box->SwitchCommand(dtIdoFree, Keep::Everything);
  Undo2(*f.box);
  ASSERT_EQ(f.store().Fdata.size(), 1u);
  EXPECT_EQ(f.store().Fdata[0].flg, 1);  // the free move brings them back selected

  for (int start : {3, 1}) {
    f.box->SwitchCommand(dtFukusen, Keep::Everything);
    f.box->SunPo.Ren_kazu = start;
    Undo2(*f.box);
    EXPECT_EQ(f.box->SunPo.Ren_kazu, start > 1 ? start - 1 : start);
  }
}

TEST(Undo, SakuzyoKeepsTheHighlightFlagWhenAskedAndAnEmptyStoreDoesNothing) {
  SelectionFixture f;
  f.box->FHaniAka_Cyu = true;
  Sakuzyo(*f.box, true, false, true);
  EXPECT_TRUE(f.box->FHaniAka_Cyu);  // empty drawing
  f.Add(SelLine(10, 10, 20, 20));
  f.Ready();
  Sakuzyo(*f.box, false, false, true);
  EXPECT_TRUE(f.box->FHaniAka_Cyu);
  EXPECT_TRUE(f.store().FDdata.empty());
}

}  // namespace
}  // namespace kelvo
