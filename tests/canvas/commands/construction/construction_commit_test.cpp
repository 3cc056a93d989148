// The construction engine's result committed through the canvas's element-list commit, as the
// confirmation of the dimension commands does: what reaches the store and one undo step.
#include "calc_objects/construction_run.h"
#include "canvas/selection/undo.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/element_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

TEST(ConstructionCommit, ConfirmedArcLengthChainIsOneUndoStep) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, -50, -50, -40, -50);  // the user's step before
  const std::vector<std::string> earlier = test::Snapshot(store);
  const size_t n0 = store.Fdata.size();

  test::ConstructionRun r(0);
  std::copy(b.box->FMyMoziRetu().begin(), b.box->FMyMoziRetu().end(), r.styles.begin());
  r.First(10, 0, test::EllipseElement(0, 0, 10));
  r.Pick(0, 12);
  r.Pick(0, 15);
  for (double a : {0.0, 60.0, 150.0}) r.Pick(20 * std::cos(a * M_PI / 180), 20 * std::sin(a * M_PI / 180));
  r.Move(0, -20);
  r.Move(0, -21);
  TRenSunpoSenobj& e = r.engine();
  e.Hozon_Kakutei();
  b.box->CommitElementList(e.SenData, static_cast<int32_t>(e.SenData.size()) - 1, e.StrData);

  // The first extension line and dot, then two groups of arc, extension line, dot and value.
  ASSERT_EQ(store.Fdata.size(), n0 + 10);
  const ZuDrawType kinds[] = {DrSen, DrTen, Dren, DrSen, DrTen, DrMozi, Dren, DrSen, DrTen, DrMozi};
  QStringList texts;
  for (size_t i = 0; i < 10; ++i) {
    const Rdata& d = store.Fdata[n0 + i];
    SCOPED_TRACE(i);
    EXPECT_EQ(d.ztyp, kinds[i]);
    // Zero attributes became the write group and layer and, but for texts, the current type.
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_EQ(d.col, 1);
    if (d.ztyp == DrSen || d.ztyp == Dren) { EXPECT_EQ(d.typ, 2); }
    if (d.ztyp == Dren) { EXPECT_EQ(d.r, 15); }  // dimension arcs only: no guide circle
    if (d.ztyp == DrMozi) texts << store.FStrList.at(d.s);
  }
  // 10 x 2 pi x 60/360 and 10 x 2 pi x 90/360.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("10"), QStringLiteral("16")}));

  Undo2(*b.box);
  EXPECT_EQ(test::Snapshot(store), earlier);
}

TEST(ConstructionCommit, TextsWithAnEmptyStringAreLeftOut) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  Rdata text;
  text.ztyp = DrMozi;
  text.typ = 1;
  text.col = 1;
  Rdata other = text;
  other.s = 1;
  b.box->CommitElementList({text, other}, 1, {QString(), QStringLiteral("x")});
  ASSERT_EQ(store.Fdata.size(), 1u);
  EXPECT_EQ(store.FStrList.at(store.Fdata[0].s), QStringLiteral("x"));
  EXPECT_EQ(store.Fdata[0].glp, 3);
  EXPECT_EQ(store.Fdata[0].lay, 7);
}

TEST(ConstructionCommit, DiameterCommitsLineDotsAndValue) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  test::ConstructionRun r(4);
  r.scale = 100;
  r.values.drawing.hankeimozi_type = 1;
  r.First(15, 10, test::EllipseElement(10, 10, 5));
  r.Pick(20, 10);
  r.engine().Hozon_Kakutei();
  b.box->CommitElementList(r.engine().SenData, static_cast<int32_t>(r.engine().SenData.size()) - 1,
                           r.engine().StrData);
  ASSERT_EQ(store.Fdata.size(), 4u);
  EXPECT_EQ(store.Fdata[0].ztyp, DrSen);
  EXPECT_EQ(store.Fdata[0].typ, 2);
  EXPECT_EQ(store.FStrList.at(store.Fdata[3].s), QStringLiteral("R=1,000"));
}

}  // namespace
}  // namespace kelvo
