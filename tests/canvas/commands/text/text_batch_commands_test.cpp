// The batch text commands on the selection: one undo step each, emptied texts deleted or kept,
// the replacement list on a whole drawing, the filtered line edit, upright copies and counts.
#include "canvas/commands/text/text_batch_commands.h"

#include "calc_objects/text/text_batch.h"

#include "canvas/commands/text_board.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace kelvo {
namespace {

using TextState = std::tuple<QString, double, double, double, double, double, uint8_t>;

TextState StateOf(Tdrawinp& store, const Rdata& d) {
  return {store.FStrList.at(d.s), d.mx1, d.my1, d.mx2, d.my2, d.kakudo, d.y_t};
}

// Every text of the drawing by its string, points, angle and direction, sorted.
std::vector<TextState> Texts(Tdrawinp& store) {
  std::vector<TextState> out;
  for (const Rdata& d : store.Fdata)
    if (d.ztyp == DrMozi) out.push_back(StateOf(store, d));
  std::sort(out.begin(), out.end());
  return out;
}

// The strings of the texts, sorted.
QStringList Strings(Tdrawinp& store) {
  QStringList out;
  for (const Rdata& d : store.Fdata)
    if (d.ztyp == DrMozi) out << store.FStrList.at(d.s);
  out.sort();
  return out;
}

struct Board : test::TextBoard {
  ScopedScriptedDialogs dialogs;
  // A text of style 4 at (10, y), selected unless told otherwise; its index.
  int32_t Add(const QString& s, double y, bool selected = true) {
    const int32_t i = PlainText(s, 10, y);
    store.Fdata[static_cast<size_t>(i)].flg = selected ? 1 : 0;
    return i;
  }
};

TEST(TextBatchCommands, EachCommandIsOneUndoStepRestoringEveryText) {
  struct Case {
    const char* name;
    std::function<void(TcadBox&)> run;
  };
  const Case cases[] = {
      {"rotate", [](TcadBox& box) { MoziKaitenSeiri(box); }},
      {"width", [](TcadBox& box) { HankZenSeiri(box, 1, 0, 0, QString(), 0, 0); }},
      {"value", [](TcadBox& box) { HankZenSeiri(box, 7, 1, 0, QStringLiteral("a*3"), 1, 0); }},
      {"replace",
       [](TcadBox& box) {
         MoziikatuHenkanSeiri(box, {QStringLiteral("&H& 10\" 20\"1\""), QStringLiteral("&H& 11\" \"0\"")});
       }},
      {"sheet", [](TcadBox& box) { progMozi_keisanSeiri(box, 2, 0); }},
      {"edit",
       [](TcadBox& box) {
         QStringList lines;
         ASSERT_TRUE(Mozi_ikkatusyusei_yomu(box, lines, false));
         for (QString& l : lines) l += QStringLiteral("x");
         Mozi_ikkatusyusei_haku(box, lines, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.OneLine();
    b.Add(QStringLiteral("10"), 50);
    b.Add(QStringLiteral("11"), 40);
    b.Add(QStringLiteral("[a]: 2*3 ="), 30);
    const int32_t plain = b.Add(QStringLiteral("12"), 20, false);
    const TextState untouched = StateOf(b.store, b.store.Fdata[static_cast<size_t>(plain)]);
    const std::vector<TextState> before = Texts(b.store);
    c.run(*b.box);
    const std::vector<TextState> after = Texts(b.store);
    EXPECT_NE(after, before);
    EXPECT_NE(std::find(after.begin(), after.end(), untouched), after.end());
    // The changed texts stand at the end of the drawing, deselected.
    for (size_t i = 2; i < b.store.Fdata.size(); ++i) EXPECT_EQ(b.store.Fdata[i].flg, 0);
    Undo2(*b.box);
    EXPECT_EQ(Texts(b.store), before);
    EXPECT_EQ(b.store.Fdata.size(), 5u);
  }
}

TEST(TextBatchCommands, RotationTurnsEveryTextAboutItsFrameCentre) {
  Board b;
  b.scoped.get().panelSettings.TidySubMode = 1;
  for (double y : {10.0, 20.0, 30.0}) b.Add(QStringLiteral("AB"), y);
  MoziKaitenSeiri(*b.box);
  ASSERT_EQ(b.store.Fdata.size(), 3u);
  for (const Rdata& d : b.store.Fdata) {
    EXPECT_NEAR(d.kakudo, 180, 1e-9);
    // Style 4 mm high: half a turn about the frame centre moves the baseline up by 4 mm.
    EXPECT_NEAR(d.my1 - d.my2, 0, 1e-9);
    EXPECT_TRUE(std::fmod(d.my1, 10.0) == 4.0);
  }
}

TEST(TextBatchCommands, EmptiedTextsAreDeletedOrKeptByCommand) {
  {  // A replacement by nothing deletes the text; the other one is replaced.
    Board b;
    b.Add(QStringLiteral("gone"), 10);
    b.Add(QStringLiteral("old"), 20);
    MoziikatuHenkanSeiri(*b.box, {QStringLiteral("&H& gone\" \"0\""), QStringLiteral("&H& old\" new\"0\"")});
    EXPECT_EQ(Strings(b.store), QStringList{QStringLiteral("new")});
  }
  {  // The selection command compares the whole string: a leading blank does not match.
    Board b;
    b.Add(QStringLiteral(" old"), 10);
    MoziikatuHenkanSeiri(*b.box, {QStringLiteral("&H& old\" new\"0\"")});
    EXPECT_EQ(Strings(b.store), QStringList{QStringLiteral(" old")});
  }
  {  // A value change to an empty insertion keeps an empty text element.
    Board b;
    b.Add(QStringLiteral("12"), 10);
    HankZenSeiri(*b.box, 7, 0, 0, QStringLiteral("#nothing"), 0, 1);
    EXPECT_EQ(Strings(b.store), QStringList{QString()});
  }
  {  // A sheet whose judgement fails says so and still writes its lines.
    Board b;
    b.Add(QStringLiteral("[c]: 5 > 7"), 10);
    progMozi_keisanSeiri(*b.box, 2, 0);
    EXPECT_EQ(Strings(b.store), QStringList{QStringLiteral("[c]: 5 > 7 NG")});
    EXPECT_EQ(b.dialogs->shown, QStringList{QString::fromUtf16(kProgNgMessage)});
  }
}

TEST(TextBatchCommands, ReplacementListOnAWholeDrawing) {
  Board b;
  const int32_t i = b.Add(QStringLiteral(" wall"), 10, false);
  b.store.FRead_Check[LayerIndex(1, 2)] = 0;  // every layer counts, hidden ones too
  const Rdata before = b.store.Fdata[static_cast<size_t>(i)];
  EXPECT_EQ(file_Moziihenkan(*b.box, {QStringLiteral("&H& wall\" \"0\"")}), 0);  // empty new text
  EXPECT_EQ(file_Moziihenkan(*b.box, {QStringLiteral("&H& door\" x\"0\"")}), 0);
  // Entries chain in line order; the end anchor keeps the old end point. The text two entries
  // changed counts once.
  EXPECT_EQ(file_Moziihenkan(*b.box, {QStringLiteral("&H& wall\" wall2\"0\""), QStringLiteral("&H& wall2\" w\"2\"")}), 1);
  const Rdata& after = b.store.Fdata[static_cast<size_t>(i)];
  EXPECT_EQ(b.store.FStrList.at(after.s), QStringLiteral("w"));
  EXPECT_NEAR(after.mx2, before.mx2, 1e-9);
  EXPECT_NEAR(after.mx2 - after.mx1, 2.5, 1e-9);  // one half-width unit of a 5 mm style
  EXPECT_TRUE(b.store.FakasenData2.empty());
}

TEST(TextBatchCommands, BatchEditWithTheStarFilter) {
  Board b;
  b.Add(QStringLiteral("*A"), 40);
  b.Add(QStringLiteral("x*[1]:y"), 30);
  b.Add(QStringLiteral("plain"), 20);
  b.Add(QStringLiteral("no*[colon"), 10);
  b.Add(QStringLiteral("*B"), 5, false);
  QStringList lines;
  ASSERT_TRUE(Mozi_ikkatusyusei_yomu(*b.box, lines, true));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("*A"), QStringLiteral("x*[1]:y")}));
  EXPECT_EQ(b.store.Fdata.size(), 5u);  // reading takes nothing out

  lines = QStringList{QStringLiteral("*A2"), QString()};
  Mozi_ikkatusyusei_haku(*b.box, lines, true);
  EXPECT_EQ(Strings(b.store),
            (QStringList{QStringLiteral("*A2"), QStringLiteral("*B"), QStringLiteral("no*[colon"), QStringLiteral("plain")}));
  // Read and write are one undo step.
  Undo2(*b.box);
  EXPECT_EQ(Strings(b.store).size(), 5);
  EXPECT_TRUE(Strings(b.store).contains(QStringLiteral("x*[1]:y")));

  // Nothing selected passes: nothing is read.
  Board none;
  none.Add(QStringLiteral("plain"), 10);
  QStringList empty;
  EXPECT_FALSE(Mozi_ikkatusyusei_yomu(*none.box, empty, true));
}

TEST(TextBatchCommands, AnEditThatLostLinesChangesNothing) {
  Board b;
  b.Add(QStringLiteral("a"), 20);
  b.Add(QStringLiteral("b"), 10);
  QStringList lines;
  ASSERT_TRUE(Mozi_ikkatusyusei_yomu(*b.box, lines, false));
  const std::vector<TextState> before = Texts(b.store);
  Mozi_ikkatusyusei_haku(*b.box, {QStringLiteral("only one")}, false);
  EXPECT_EQ(Texts(b.store), before);
  EXPECT_EQ(b.dialogs->shown, QStringList{QString::fromUtf16(kBatchEditLinesMissing)});
}

TEST(TextBatchCommands, CopyBufferTextsTurnUprightAndCountsPerStyle) {
  Board b;
  b.box->SunPo.b_x = 1;
  b.box->SunPo.b_y = 1;
  copydata_mozikaiten(*b.box);  // an empty buffer: nothing happens
  EXPECT_TRUE(b.store.FCopydata.empty());

  Rdata t;
  t.ztyp = DrMozi;
  t.mx2 = 10;
  t.no = 4;
  t.s = 0;
  b.store.FDDStrList << QStringLiteral("AB");
  b.store.FCopydata.push_back(t);
  Rdata line;
  line.ztyp = DrSen;
  line.x2 = 3;
  b.store.FCopydata.push_back(line);
  copydata_mozikaiten(*b.box);
  const Rdata& turned = b.store.FCopydata[0];
  EXPECT_NEAR(turned.kakudo, 180, 1e-9);
  EXPECT_NEAR(turned.mx1, 10, 1e-9);
  EXPECT_NEAR(turned.my1, 4, 1e-9);
  EXPECT_EQ(b.store.FCopydata[1].x2, 3);

  std::array<int32_t, 61> counts;
  counts.fill(-1);
  MoziKazu(*b.box, counts);
  EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](int32_t n) { return n == 0; }));
  b.Add(QStringLiteral("a"), 1);
  b.Add(QStringLiteral("b"), 2);
  MoziKazu(*b.box, counts);
  EXPECT_EQ(counts[4], 2);
  EXPECT_EQ(counts[0], 0);
}

}  // namespace
}  // namespace kelvo
