// The circle, point and element-list commit helpers: records, angle wraps, undo steps, the
// attribute rules of the lists, line-symbol connectors and the step of a list that adds nothing.
#include "canvas/entity_commit.h"
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kelvo {
namespace {

// Sets the write group 2, layer 9, colour 4 and line type 3, four different values, so that an
// expected 3, 4, 9 below shows that an attribute given as 0 was taken from the canvas.
struct Helpers : test::CanvasFixture {
  Tdrawinp& store = box->MyDraw1();
  Helpers() {
    box->FWriteGrupe_No() = 2;
    box->FWriteReiya_No() = 9;
    box->FPencol = 4;
    box->FPentyp = 3;
    store.cls2();
  }
  // A new step starts the count again, so 1 after a commit means that it opened a step, and a
  // count that grew by one means that it joined the open one.
  size_t Steps() const { return store.FDdata.size(); }  // journal entries of the open step
};

// Group 15 differs from the write group 2 on purpose: a stored glp of 2 shows that the helper
// replaced it. Type, colour and layer default to 0, which the lists resolve to the canvas values.
Rdata Circle(double r, double henpei, double s, double e, double k, uint8_t typ = 0, uint8_t col = 0, uint8_t lay = 0) {
  Rdata d = ElementHead(Dren, typ, col, 15, lay);
  d.ex1 = 1, d.ey1 = 2, d.r = r, d.henpei = henpei, d.kaisikaku = s, d.syurokaku = e, d.katamuki = k;
  return d;
}

// Type 7 is there to be overridden: the list helpers store points with type 1.
Rdata Point(double x, double y, uint8_t col = 0, uint8_t lay = 0) {
  Rdata d = ElementHead(DrTen, 7, col, 15, lay);
  d.tx1 = x, d.ty1 = y;
  return d;
}

TEST(CommitHelpers, CircleAnglesWrapByOneTurnAndRadiusAndFlatteningAreAbsolute) {
  struct Case {
    double in, out;
  };
  // At most one turn is added or taken away, so the result can still lie outside 0 to 360: 725
  // becomes 365 and -400 becomes -40. Exactly 360 becomes 0.
  const Case wraps[] = {{370, 10}, {-30, 330}, {360, 0}, {725, 365}, {-400, -40}, {359.5, 359.5}};
  for (const Case& w : wraps) {
    Helpers h;
    h.box->AddCircleEntityEx(h.store, 5, 6, -7, -0.5, w.in, w.in, w.in, 0, 0, 0, true);
    ASSERT_EQ(h.store.Fdata.size(), 1u);
    const Rdata& d = h.store.Fdata[0];
    EXPECT_EQ(d.kaisikaku, w.out) << w.in;
    EXPECT_EQ(d.syurokaku, w.out);
    EXPECT_EQ(d.katamuki, w.out);
    EXPECT_EQ(d.r, 7);
    EXPECT_EQ(d.henpei, 0.5);
    EXPECT_EQ(d.ztyp, Dren);
    EXPECT_EQ(d.glp, 2);
  }
}

TEST(CommitHelpers, SingleHelpersTakeTheirAttributesAndStepRules) {
  Helpers h;
  h.box->AddCircleEntity(h.store, true, 0, 0, 1, 1, 0, 0, 0);
  h.box->AddCircleEntity(h.store, false, 0, 0, 2, 1, 0, 0, 0);  // joins the step
  EXPECT_EQ(h.Steps(), 2u);
  h.box->AddCircleEntityEx(h.store, 0, 0, 3, 1, 0, 0, 0, 6, 8, 11, true);
  EXPECT_EQ(h.Steps(), 1u);
  h.box->CommitPointEntity(h.store, 4, 5);  // always a new step
  EXPECT_EQ(h.Steps(), 1u);
  h.box->AddPointEntity(h.store, 6, 7);  // never
  EXPECT_EQ(h.Steps(), 2u);
  // With false the point joins the step that CommitPointEntity opened and AddPointEntity extended,
  // which makes three entries. The same call with true below starts again at one.
  h.box->AddPointEntityEx(h.store, 8, 9, 0, 0, false);
  EXPECT_EQ(h.Steps(), 3u);
  h.box->AddPointEntityEx(h.store, 8, 9, 12, 13, true);
  EXPECT_EQ(h.Steps(), 1u);
  const auto& f = h.store.Fdata;
  ASSERT_EQ(f.size(), 7u);
  struct Want {
    ZuDrawType z;
    uint8_t typ, col, lay;
  };
  // The plain point helpers store the canvas line type 3, while AddPointEntityEx stores type 1. A
  // colour or layer given as 0 becomes 4 or 9.
  const Want want[] = {{Dren, 3, 4, 9}, {Dren, 3, 4, 9}, {Dren, 6, 8, 11}, {DrTen, 3, 4, 9},
                       {DrTen, 3, 4, 9}, {DrTen, 1, 4, 9}, {DrTen, 1, 12, 13}};
  for (size_t i = 0; i < f.size(); ++i) {
    EXPECT_EQ(f[i].ztyp, want[i].z) << i;
    EXPECT_EQ(f[i].typ, want[i].typ) << i;
    EXPECT_EQ(f[i].col, want[i].col) << i;
    EXPECT_EQ(f[i].lay, want[i].lay) << i;
    EXPECT_EQ(f[i].glp, 2) << i;
  }
  EXPECT_EQ(f[3].tx1, 4);
  EXPECT_EQ(f[3].ty1, 5);
}

TEST(CommitHelpers, ListsResolveZeroAttributesAndAlwaysTakeTheWriteGroup) {
  Helpers h;
  Rdata line = LineElement(0, 0, 1, 1, 0, 0, 15, 0, 77);
  Rdata ownLine = LineElement(0, 0, 1, 1, 5, 6, 15, 12, 77);
  const std::vector<Rdata> list = {line, ownLine, Circle(-3, 1, 370, 0, 0), Circle(3, 1, 0, 0, 0, 7, 8, 10),
                                   Point(1, 1), Point(2, 2, 6, 14)};
  // The second argument is the index of the last element, not the count: 5 for these six.
  h.box->CommitElementList(list, 5, {});
  h.box->CommitElementListEx(list, 5, {}, false);
  const auto& f = h.store.Fdata;
  ASSERT_EQ(f.size(), 12u);
  struct Want {
    uint8_t typ, col, lay;
    uint16_t tag;
  };
  // The plain list puts lines on the write layer without their tag; the member list keeps both.
  const Want plain[] = {{3, 4, 9, 0}, {5, 6, 9, 0}, {3, 4, 9, 0}, {7, 8, 10, 0}, {1, 4, 9, 0}, {1, 6, 14, 0}};
  const Want own[] = {{3, 4, 9, 77}, {5, 6, 12, 77}, {3, 4, 9, 0}, {7, 8, 10, 0}, {1, 4, 9, 0}, {1, 6, 14, 0}};
  for (size_t i = 0; i < 12; ++i) {
    const Want& w = i < 6 ? plain[i] : own[i - 6];
    EXPECT_EQ(f[i].typ, w.typ) << i;
    EXPECT_EQ(f[i].col, w.col) << i;
    EXPECT_EQ(f[i].lay, w.lay) << i;
    EXPECT_EQ(f[i].glp, 2) << i;
    if (f[i].ztyp == DrSen) {
      EXPECT_EQ(f[i].sflg2, w.tag) << i;
    }
  }
  EXPECT_EQ(f[2].r, 3);
  // Lists normalise circles as the single helpers do: the radius -3 is stored as 3 and the angle
  // 370 as 10.
  EXPECT_EQ(f[2].kaisikaku, 10);
  EXPECT_EQ(h.Steps(), 6u);  // one step per list
}

TEST(CommitHelpers, AppendJoinsTheStepInProgress) {
  Helpers h;
  const std::vector<Rdata> member = {LineElement(0, 0, 1, 0, 1, 1, 0, 0), LineElement(0, 1, 1, 1, 1, 1, 0, 0)};
  h.box->CommitElementListEx(member, 1, {}, false);
  // With true the list is added to the open step, so three lists of two lines make one step of six
  // entries. Had each opened its own, the count would be 2.
  h.box->CommitElementListEx(member, 1, {}, true);
  h.box->CommitElementListEx(member, 1, {}, true);
  EXPECT_EQ(h.store.Fdata.size(), 6u);
  EXPECT_EQ(h.Steps(), 6u);
}

TEST(CommitHelpers, ThreeConnectorsRunFromTheFirstThenTheSecondEndOfThePlacedOnLine) {
  Helpers h;
  Rdata placedOn = LineElement(-10, -20, 30, 40, 1, 9, 0, 0);
  // The lines of colour 11 are the connectors. Their first point is moved onto an end of placedOn
  // and they take its colour 9, while the line of colour 2 is stored as it is.
  const std::vector<Rdata> symbol = {LineElement(0, 0, 1, 1, 1, 11, 0, 0), LineElement(5, 5, 6, 6, 1, 2, 0, 0),
                                     LineElement(0, 0, 2, 2, 1, 11, 0, 0), LineElement(0, 0, 3, 3, 1, 11, 0, 0)};
  const std::vector<Rdata> copy = symbol;
  h.box->CommitLineSymbolElements(symbol, 3, {}, placedOn);
  const auto& f = h.store.Fdata;
  ASSERT_EQ(f.size(), 4u);
  struct Want {
    double x1, y1, x2, y2;
    uint8_t col;
  };
  // The first connector starts at (-10, -20), the second and third at (30, 40). The plain line
  // between them does not count towards that order.
  const Want want[] = {{-10, -20, 1, 1, 9}, {5, 5, 6, 6, 2}, {30, 40, 2, 2, 9}, {30, 40, 3, 3, 9}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f[i].x1, want[i].x1) << i;
    EXPECT_EQ(f[i].y1, want[i].y1) << i;
    EXPECT_EQ(f[i].x2, want[i].x2) << i;
    EXPECT_EQ(f[i].y2, want[i].y2) << i;
    EXPECT_EQ(f[i].col, want[i].col) << i;
  }
  // The symbol passed in may be placed again, so the new ends and colours must go into copies and
  // leave the source bytes alone.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(&symbol[i], &copy[i], sizeof(Rdata)), 0);
}

// A list whose first elements add nothing opens its step at the first element added, and a list
// that adds nothing at all leaves the user's last step undoable.
TEST(CommitHelpers, TheStepOpensAtTheFirstElementActuallyAdded) {
  Rdata box = LineElement(0, 0, 5, 5, 1, 1, 0, 0);
  box.ztyp = DrBox;
  Rdata text = ElementHead(DrMozi, 1, 1, 0, 0);
  text.s = 0;
  Rdata badGroup = LineElement(0, 0, 1, 1, 1, 1, 0, 0);
  badGroup.glp = 200;
  const Rdata circle = Circle(2, 1, 0, 0, 0);
  struct Case {
    const char* name;
    std::vector<Rdata> list;
    size_t added;
  };
  const Case cases[] = {{"box first", {box, circle}, 1},
                        {"empty text first", {text, circle}, 1},
                        {"group outside the tables", {badGroup, circle}, 1},
                        {"nothing added", {box, text, badGroup}, 0}};
  for (const Case& k : cases) {
    // All three list helpers must keep the rule, so each case runs through every one of them on a
    // fresh canvas.
    for (int helper = 0; helper < 3; ++helper) {
      SCOPED_TRACE(std::string(k.name) + " helper " + std::to_string(helper));
      Helpers h;
      // Stands for the user's last step. Its radius 1 differs from the 2 of the list's circle, so
      // the radius in the journal tells which step an undo would take back.
      h.box->AddCircleEntity(h.store, true, 0, 0, 1, 1, 0, 0, 0);
      const int32_t last = static_cast<int32_t>(k.list.size()) - 1;
      if (helper == 0) h.box->CommitElementList(k.list, last, {QString()});
      else if (helper == 1) h.box->CommitElementListEx(k.list, last, {QString()}, false);
      else h.box->CommitAndDrawElementList(k.list, last);
      EXPECT_EQ(h.store.Fdata.size(), 1 + k.added);
      // The journal holds the step an undo takes back: the list's circle when it added
      // something, else still the earlier circle.
      ASSERT_EQ(h.store.FDdata.size(), 1u);
      EXPECT_EQ(h.store.FDdata[0].r, k.added ? 2 : 1);
    }
  }
}

// The continuous drawing hands over records already resolved: they are stored byte for byte.
TEST(CommitHelpers, ResolvedRecordsAreStoredAsTheyCome) {
  Helpers h;
  Rdata line = LineElement(1, 2, 3, 4, 3, 4, 2, 9);
  Rdata arc = Circle(5, 1, 10, 80, 0, 3, 4, 9);
  arc.glp = 2;
  Rdata point = Point(6, 7, 4, 9);
  // Point() sets type 7 and group 15, so both are replaced by what a list would store, 1 and the
  // write group 2. Otherwise the bytes would differ for that reason alone.
  point.typ = 1;
  point.glp = 2;
  const std::vector<Rdata> list = {line, arc, point};
  h.box->CommitElementList(list, 2, {});
  ASSERT_EQ(h.store.Fdata.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Rdata stored = h.store.Fdata[i];
    // The undo mark belongs to the store and not to the record handed over, so it is levelled
    // before the bytes are compared.
    stored.UndoTyp = list[i].UndoTyp;
    EXPECT_EQ(std::memcmp(&stored, &list[i], sizeof(Rdata)), 0) << i;
  }
}

}  // namespace
}  // namespace kelvo
