// The figure generator's output committed through the canvas's element-list commit, as the
// placing commands do on their click: what reaches the store, and one undo step.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"
#include "canvas/selection/undo.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/element_snapshot.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

Rdata Upright(double x) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1;
  d.col = 1;
  d.x1 = x, d.y1 = 0, d.x2 = x, d.y2 = 100;
  return d;
}

TEST(FigureCommit, BatchDimensionsAreOneUndoStep) {
  test::CommandBoard b;
  FigureSettings set;
  DimensionSettingsRec& dim = set.dimension;
  dim.set_strNo(3);
  dim.set_PenNo(4);
  dim.set_TenNo(6);
  dim.set_Ataiaki(0.5f);
  dim.set_YaNagasa(1.5f);
  dim.set_YaKakudo(15);
  dim.set_Kanma(1);
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, -50, -50, -40, -50);  // the user's step before
  const std::vector<std::string> earlier = test::Snapshot(store);
  const size_t n0 = store.Fdata.size();

  const auto& styles = b.box->FMyMoziRetu();
  TBuzaidanmenobj g(std::span<const Rmoziretu2>(styles.data(), styles.size()), 1);
  g.Furencls();
  for (double x : {0.0, 100.0, 250.0}) g.FurenAdd(Upright(x));
  g.Furennarabekae(0, 0);
  g.syokika(std::span<const Rmoziretu2>(styles.data(), styles.size()), 1);
  test::ComputeAsPlaced(g, set, 113, 0, 0, 50, 30, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(g.Out.BuzaiData.size(), 10u);
  b.box->CommitElementList(g.Out.BuzaiData, static_cast<int32_t>(g.Out.BuzaiData.size()) - 1, g.Out.BStrData);

  ASSERT_EQ(store.Fdata.size(), n0 + 10);
  const ZuDrawType kinds[] = {DrSen, DrSen, DrTen, DrMozi, DrSen, DrSen, DrTen, DrMozi, DrSen, DrTen};
  QStringList texts;
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Rdata& d = store.Fdata[n0 + i];
    EXPECT_EQ(d.ztyp, kinds[i]);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    if (d.ztyp == DrSen) {
      EXPECT_EQ(d.col, 4);
      EXPECT_EQ(d.typ, 1);
    }
    if (d.ztyp == DrTen) {
      EXPECT_EQ(d.col, 6);
      EXPECT_EQ(d.typ, 1);  // points always take line type 1
    }
    if (d.ztyp == DrMozi) texts << store.FStrList.at(d.s);
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("100"), QStringLiteral("150")}));
  EXPECT_NEAR(store.Fdata[n0].y1, 48, 1e-6);

  Undo2(*b.box);
  EXPECT_EQ(test::Snapshot(store), earlier);
}

TEST(FigureCommit, ArrowTakesTheCurrentPenAndType) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  const std::vector<std::string> earlier = test::Snapshot(store);
  const auto& styles = b.box->FMyMoziRetu();
  TBuzaidanmenobj g(std::span<const Rmoziretu2>(styles.data(), styles.size()), 1);
  FigureSettings set;
  test::ComputeAsPlaced(g, set, 111, 0, 0, 10, 10, 3, 15, 0, 0, 0, 0, 0);
  b.box->CommitElementList(g.Out.BuzaiData, static_cast<int32_t>(g.Out.BuzaiData.size()) - 1, g.Out.BStrData);
  ASSERT_EQ(store.Fdata.size(), 3u);
  for (const Rdata& d : store.Fdata) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.typ, 2);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
  }
  Undo2(*b.box);
  EXPECT_EQ(test::Snapshot(store), earlier);
}

}  // namespace
}  // namespace kelvo
