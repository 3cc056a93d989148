// Per-layer counts, the content map (group * 17 + entry), per-style text counts and the
// statistics message.
#include "store/element_store.h"

#include "platform/gui/dialogs.h"
#include "platform/process_memory.h"
#include "platform/tasks.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace kelvo {
namespace {

using test::Line;
using test::Text;

// Checks the tallies a store keeps beside its elements against figures worked out by hand or by a
// plain loop. Additions and deletions change Kazu_Data, and senmozikaku turns those counts into
// Fleyson, where 1 stands for lines, 2 for texts and 3 for both. The text counts in Monokaku_kazu
// are a separate table with its own recount. The style test switches the global task mode and must
// set it back for the tests that follow.
TEST(StoreCounts, ContentMapEntriesAndGroupSummary) {
  struct Layer {
    int g, l, lines, texts;
  };
  struct Case {
    const char* what;
    std::vector<Layer> layers;
    int g;
    std::vector<std::pair<int, int>> entries;  // entry -> expected value
  };
  const Case cases[] = {
      {"three lines", {{1, 3, 3, 0}}, 1, {{3, 1}, {16, 1}, {4, 0}}},
      {"lines and a text", {{1, 3, 3, 1}}, 1, {{3, 3}, {16, 3}}},
      {"texts only", {{4, 0, 0, 2}}, 4, {{0, 2}, {16, 2}}},
      {"texts in 2, lines in 5", {{2, 2, 0, 1}, {2, 5, 1, 0}}, 2, {{2, 2}, {5, 1}, {16, 3}}},
      {"lines in 2, texts in 5", {{2, 2, 1, 0}, {2, 5, 0, 1}}, 2, {{2, 1}, {5, 2}, {16, 3}}},
      {"last group, last layer", {{15, 15, 1, 0}}, 15, {{15, 1}, {16, 1}}},
      {"empty", {}, 0, {{0, 0}, {16, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tdrawinp st;
    for (const Layer& L : c.layers) {
      // The last argument picks the count: 1 for lines, 2 for texts.
      for (int i = 0; i < L.lines; ++i) st.Kazu_purasu(L.g, L.l, 1);
      for (int i = 0; i < L.texts; ++i) st.Kazu_purasu(L.g, L.l, 2);
    }
    st.senmozikaku();
    // Entry 16 joins the values of the group's layers bit by bit: texts on layer 2 and lines on
    // layer 5 give 2 | 1 = 3.
    for (auto [entry, value] : c.entries) EXPECT_EQ(st.Fleyson[LeysonIndex(c.g, entry)], value) << "entry " << entry;
    // Stride 17: the group after keeps its own (empty) entries.
    if (c.g < 15) {
      // Group 1 ends at 1 * 17 + 16 = 33 and group 2 begins at 34. With a stride of 16 the summary
      // of one group would land on layer 0 of the next.
      EXPECT_EQ(st.Fleyson[LeysonIndex(c.g + 1, 0)], 0);
    }
  }
}

TEST(StoreCounts, CountsStayWithinTheirTables) {
  Tdrawinp st;
  // Taking away from a count of zero leaves it at zero.
  st.Kazu_Mainasu(0, 0, 1);
  st.Kazu_Mainasu(0, 0, 2);
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 0);
  EXPECT_EQ(st.Kazu_Data[0][0].mozi, 0);
  st.Kazu_purasu(0, 0, 3);
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 0);
  st.Kazu_purasu(16, 0, 1);
  // A row of Kazu_Data has a seventeenth entry, yet layer 16 is refused like a group out of range.
  st.Kazu_purasu(0, 16, 1);
  st.Kazu_purasu(-1, 0, 1);
  for (const auto& group : st.Kazu_Data)
    for (const RKazu& k : group) EXPECT_EQ(k.sen + k.mozi, 0);
}

TEST(StoreCounts, OneLayerUpdateNeverLowersTheSummary) {
  Tdrawinp st;
  st.data_add(Line(0, 0, 1, 1, 3, 7));
  st.FStrList << "t";
  st.data_add(Text(0, 0, 1, 0, 0, 3, 2));
  st.senmozikaku();
  ASSERT_EQ(st.Fleyson[LeysonIndex(3, 16)], 3);
  st.Dcls();
  st.data_del(0);
  // Updating a single layer recomputes that layer's entry and can add to the summary but not lower
  // it. The line is gone, yet entry 16 stays 3.
  st.senmozikaku_ko(3, 7);
  EXPECT_EQ(st.Fleyson[LeysonIndex(3, 7)], 0);
  EXPECT_EQ(st.Fleyson[LeysonIndex(3, 16)], 3) << "summary keeps its classes";
  EXPECT_EQ(st.gen_write_g, 3);
  EXPECT_EQ(st.gen_write_l, 7);
  // Layer -1 stands for the whole group: the summary is worked out afresh and falls to 2, for the
  // text left on layer 2.
  st.senmozikaku_ko(3, -1);
  EXPECT_EQ(st.Fleyson[LeysonIndex(3, 16)], 2);
}

TEST(StoreCounts, EveryKindButTextCountsAsALine) {
  Tdrawinp st;
  for (ZuDrawType k : {DrSen, DrBox, Drboxsen, Drsankaku, DrTen, Dren}) {
    Rdata d = Line(0, 0, 1, 1, 1, 1);
    d.ztyp = k;
    st.cdata_add(d);
  }
  EXPECT_EQ(st.Kazu_Data[1][1].sen, 6);
  EXPECT_EQ(st.Kazu_Data[1][1].mozi, 0);
}

TEST(StoreCounts, RebuildGivesTheTrueCounts) {
  Tdrawinp st;
  test::FillRandom(st, 300, 7);
  RKazu_Data truth{};
  for (const Rdata& d : st.Fdata) (d.ztyp == DrMozi ? truth[d.glp][d.lay].mozi : truth[d.glp][d.lay].sen)++;
  // Puts two counts out of step with the elements on purpose; the rebuild must ignore what is
  // there and count again.
  st.Kazu_purasu(2, 2, 1);
  st.Kazu_Mainasu(1, 1, 2);
  st.glplay_saikochiku();
  for (int g = 0; g < 16; ++g)
    for (int l = 0; l < 17; ++l) {
      EXPECT_EQ(st.Kazu_Data[g][l].sen, truth[g][l].sen);
      EXPECT_EQ(st.Kazu_Data[g][l].mozi, truth[g][l].mozi);
    }
}

TEST(StoreCounts, StyleRecountOneLoopOrTwoHalvesAgree) {
  for (bool sequential : {false, true}) {
    SetTasksSequential(sequential);
    for (int n : {0, 1, 199, 200, 201, 5000}) {
      SCOPED_TRACE(n);
      Tdrawinp st;
      test::FillRandom(st, n, 11u + n, false);
      Rdata wild = Text(0, 0, 1, 0, 0);
      wild.no = 200;  // no table entry: skipped
      // The odd text refers to string 0, so it is added only where the random store has at least
      // one string.
      if (!st.FStrList.isEmpty()) st.cdata_add(wild);
      std::array<int32_t, kTextStyles> truth{};
      for (const Rdata& d : st.Fdata)
        if (d.ztyp == DrMozi && d.no < kTextStyles) ++truth[d.no];
      // Stale values show up if the recount adds to the table without zeroing it first.
      st.Monokaku_kazu.fill(-7);
      st.Mnogoto_kazu_kei(-1);
      EXPECT_EQ(st.Monokaku_kazu, truth);
      // A style number adds one to that entry, while -1 above recounts the whole table. 61 lies
      // past the last style, since FillRandom draws 0 to 60, and must change nothing.
      st.Mnogoto_kazu_kei(5);
      ++truth[5];
      st.Mnogoto_kazu_kei(61);
      EXPECT_EQ(st.Monokaku_kazu, truth);
    }
  }
  SetTasksSequential(false);
}

TEST(StoreCounts, StatisticsMessage) {
  ScopedScriptedDialogs dlg;
  Tdrawinp st;
  test::AddText(st, "a");
  test::AddText(st, "b");
  st.data_add(Line(0, 0, 1, 1));
  st.M_SakugaData.push_back({0});
  // Two texts and a line went in through data_add, which also journals each one and appends it to
  // the display set, hence 3 for elements, undo records and shown elements.
  st.Data_kakunin();
  ASSERT_EQ(dlg->shown.size(), 1);
  const QString text = dlg->shown[0];
  // The memory figure differs from run to run, so only its shape is matched; the other numbers are
  // exact.
  static const QRegularExpression form(QStringLiteral(
      "^Memory=\\d+\\.\\d{3}M  総要素数=3 undo_data=3 文字数=2 undo文字数=2 表示要素数=3 スナップ要素数=1$"));
  EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
  EXPECT_GT(ProcessMemorySize(), 0);
}

}  // namespace
}  // namespace kelvo
