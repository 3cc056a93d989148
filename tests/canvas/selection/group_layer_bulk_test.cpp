// Copy, move, erase and swap of whole groups and layers: what the drawing holds afterwards and
// that one undo takes each back.
#include "canvas/selection/group_layer_bulk.h"
#include "canvas/selection/undo.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kelvo {
namespace {

using test::SelectionFixture;
using test::SelLine;

// (group, layer, x1) of every element, sorted.
std::vector<std::tuple<int, int, double>> Placed(Tdrawinp& st) {
  std::vector<std::tuple<int, int, double>> v;
  for (const Rdata& d : st.Fdata) v.emplace_back(d.glp, d.lay, d.x1);
  // Sorted because an operation or an undo may leave the elements in another storage order;
  // duplicates stay in the list, so an element placed twice still fails the comparison.
  std::sort(v.begin(), v.end());
  return v;
}

using P = std::vector<std::tuple<int, int, double>>;

// Each line has its own x1, so that value identifies it after its group or layer changes. Group 1
// fills layers 2, 5 and 7; groups 0, 2 and 6 hold one line each.
struct BulkFixture : SelectionFixture {
  BulkFixture() {
    Add(SelLine(1, 0, 2, 0, 1, 1, 1, 2));
    Add(SelLine(3, 0, 4, 0, 1, 1, 1, 5));
    Add(SelLine(5, 0, 6, 0, 1, 1, 1, 7));
    Add(SelLine(7, 0, 8, 0, 1, 1, 0, 4));
    Add(SelLine(9, 0, 9, 5, 1, 1, 2, 0));
    Add(SelLine(10, 0, 10, 5, 1, 1, 6, 1));
    Ready();
  }
};

TEST(GroupLayerBulk, EachOperationIsOneUndoStep) {
  const P before{{0, 4, 7}, {1, 2, 1}, {1, 5, 3}, {1, 7, 5}, {2, 0, 9}, {6, 1, 10}};
  struct Case {
    const char* name;
    bool groups;
    // In the cases below, op 0 copies, 1 moves, 2 erases and 3 swaps; mg and ml give the source,
    // ag and al the target. Whole-group cases keep each element's own layer: copying group 1 to 3
    // yields layers 2, 5 and 7 again.
    uint8_t op, mg, ml, ag, al;
    P after;
  };
  const Case cases[] = {
      {"copy group 1 to 3", true, 0, 1, 1, 3, 3,
       {{0, 4, 7}, {1, 2, 1}, {1, 5, 3}, {1, 7, 5}, {2, 0, 9}, {3, 2, 1}, {3, 5, 3}, {3, 7, 5}, {6, 1, 10}}},
      {"move layer 4 of group 0 to 9", false, 1, 0, 4, 0, 9,
       {{0, 9, 7}, {1, 2, 1}, {1, 5, 3}, {1, 7, 5}, {2, 0, 9}, {6, 1, 10}}},
      {"swap groups 2 and 6", true, 3, 2, 2, 6, 6,
       {{0, 4, 7}, {1, 2, 1}, {1, 5, 3}, {1, 7, 5}, {2, 1, 10}, {6, 0, 9}}},
      {"erase layer 5 of group 1", false, 2, 1, 5, 1, 0,
       {{0, 4, 7}, {1, 2, 1}, {1, 7, 5}, {2, 0, 9}, {6, 1, 10}}},
      {"swap layers 2 and 7 of group 1", false, 3, 1, 2, 1, 7,
       {{0, 4, 7}, {1, 2, 5}, {1, 5, 3}, {1, 7, 1}, {2, 0, 9}, {6, 1, 10}}},
  };
  for (const Case& c : cases) {
    BulkFixture f;
    f.store().Fdata[5].flg = 1;  // a selection made before must survive the deletion
    All_GlLayCopyMove(*f.box, c.groups, c.op, c.mg, c.ml, c.ag, c.al);
    EXPECT_EQ(Placed(f.store()), c.after) << c.name;
    EXPECT_TRUE(f.store().FCopydata.empty()) << c.name;
    // A single call must restore all six lines, so an operation split over two steps would fail
    // here.
    Undo2(*f.box);
    EXPECT_EQ(Placed(f.store()), before) << c.name;
  }
}

TEST(GroupLayerBulk, EmptySourceChangesNothing) {
  BulkFixture f;
  // No fixture line is in group 9, so the move finds no source.
  All_GlLayCopyMove(*f.box, true, 1, 9, 9, 3, 3);
  EXPECT_EQ(f.store().Fdata.size(), 6u);
}

}  // namespace
}  // namespace kelvo
