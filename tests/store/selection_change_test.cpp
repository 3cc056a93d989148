// The change of a selection where it stands (PlanSelectionChange, ChangeSelection) against the
// deletion of the selection and the commit of its changed copy buffer, which it stands for: the
// same elements, journal, strings and counts byte for byte, after the change and after each turn.
#include "store/element_store.h"
#include "store/text_letters.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::AddAll;
using test::AddText;
using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// The change both ways make of each copy: pen 7 and type 3 for lines and arcs, pen 5 for points, a
// text its style and an end point from its string's length (as a measure would).
void Change(Rdata& d, const QString& text) {
  switch (d.ztyp) {
    case DrSen:
    case Dren: d.col = 7, d.typ = 3; break;
    case DrTen: d.col = 5; break;
    case DrMozi:
      d.no = 4;
      d.mx2 = d.mx1 + 2.5 * static_cast<double>(text.size());
      break;
    default: break;
  }
}

// A change that leaves texts as they are: pen 3 for the rest.
void ChangePens(Rdata& d, const QString&) {
  if (d.ztyp != DrMozi) d.col = 3;
}

// What the canvas did before the change in place: the selection copied into the buffer, deleted
// as a new step, each copy changed (last first) and the buffer committed at no offset; the buffer
// emptied after, its strings with it.
using RecordChange = void (*)(Rdata&, const QString&);
void ChangeThroughBuffer(Tdrawinp& st, uint8_t kakikomi, uint8_t g, uint8_t l, RecordChange change = Change) {
  const qsizetype bufferStrings = st.FDDStrList.size();
  st.Copy_add(0, 0);
  if (st.FCopydata.empty()) return;
  st.Dcls();
  st.ReserveJournal(2 * st.FCopydata.size());
  st.data_sakuzyo3();
  st.senmozikaku();
  for (size_t i = st.FCopydata.size(); i-- > 0;) {
    Rdata& d = st.FCopydata[i];
    change(d, d.ztyp == DrMozi ? st.FDDStrList.at(d.s) : QString());
  }
  st.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, kakikomi, g, l, false, 0, false, false);
  st.CopyData_cls();
  st.FDDStrList.resize(bufferStrings);
}

std::string Bytes(const Rdata& d) { return std::string(reinterpret_cast<const char*>(&d), sizeof d); }

// The boxes the change kept or made in place are those made afresh from the changed records.
void ExpectBoxesOfTheRecords(Tdrawinp& st) {
  ASSERT_TRUE(st.BoxesCurrent());
  const ElementBox* boxes = st.ElementBoxes();
  const ElementList& list = st.Fdata;
  for (size_t i = 0; i < list.size(); ++i) {
    const ElementBox want = StoreBoxOf(list[i], st.FStrList);
    EXPECT_EQ(std::memcmp(&want, &boxes[i], sizeof want), 0) << "box " << i;
  }
}

// Everything the two ways must leave alike, the journal's records made whole.
void ExpectSame(const Tdrawinp& a, const Tdrawinp& b, const char* when) {
  SCOPED_TRACE(when);
  ASSERT_EQ(a.Fdata.size(), b.Fdata.size());
  for (size_t i = 0; i < a.Fdata.size(); ++i) EXPECT_EQ(Bytes(a.Fdata[i]), Bytes(b.Fdata[i])) << "element " << i;
  ASSERT_EQ(a.FDdata.size(), b.FDdata.size());
  for (size_t i = 0; i < a.FDdata.size(); ++i) EXPECT_EQ(Bytes(a.FDdata[i]), Bytes(b.FDdata[i])) << "record " << i;
  EXPECT_EQ(a.FStrList, b.FStrList);
  EXPECT_EQ(a.FDStrList, b.FDStrList);
  EXPECT_EQ(a.FDDStrList, b.FDDStrList);
  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l <= kLayers; ++l) {
      EXPECT_EQ(a.Kazu_Data[g][l].sen, b.Kazu_Data[g][l].sen) << g << '/' << l;
      EXPECT_EQ(a.Kazu_Data[g][l].mozi, b.Kazu_Data[g][l].mozi) << g << '/' << l;
    }
  EXPECT_EQ(a.Fleyson, b.Fleyson);
}

// A drawing of every kind the change handles, with the details a copy changes: a line's markers
// and partial mark, negative zeros, a text at a full turn, journal kinds and string indices the
// elements carry; a text and a line added in an earlier step of the session, an arc and a text in
// the last one; first of all a line of a layer shown but not editable. Elements 0 .. 10.
void Fill(Tdrawinp& st) {
  st.FStrList = {QStringLiteral("first"), QStringLiteral("二番目の文字"), QStringLiteral("")};
  std::vector<Rdata> file;
  file.push_back(Line(0, 0, 9, 9, 1, 0));  // the hidden layer
  Rdata l = Line(-0.0, 1, 5, -0.0);
  l.sflg10 = 9, l.sflg11 = 4, l.Pflg = 2, l.sflg2 = 70, l.UndoTyp = BDel;
  file.push_back(l);
  Rdata t = Text(1, 2, 30, 2, 0, 0, 1, 2);
  t.kakudo = 360, t.Bs = 17, t.UndoTyp = BDcopy;
  file.push_back(t);
  file.push_back(Arc(4, 4, 2, 30, 120, 0.5, 15, 0, 2));
  file.push_back(Point(-0.0, 3, 0, 3));
  file.push_back(Text(0, 9, 8, 9, 1, 0, 0, 3));
  file.push_back(Text(5, 5, 5, 5, 2, 2, 4));  // an empty string
  st.Filedata_adopt(std::move(file));
  st.FRead_Check[static_cast<size_t>(LayerIndex(1, 0))] = 1;
  // An earlier step of the session, then the last one.
  st.Dcls();
  AddText(st, QStringLiteral("added before"), 3, 3, 0, 5);
  st.data_add(Line(2, 2, 7, 3, 3, 1));
  st.Dcls();
  st.data_add(Arc(1, 1, 6, 0, 360, 1, 0, 0, 6));
  AddText(st, QStringLiteral("added last"), 6, 6, 2, 2);
  for (Rdata& d : st.Fdata) d.flg = 0;
  // A string an earlier buffer left behind when it was emptied.
  st.FDDStrList = {QStringLiteral("left by a buffer")};
}

struct Case {
  const char* name;
  std::function<void(Tdrawinp&)> select;  // marks the selection on the filled drawing
  uint8_t kakikomi, g, l;                 // the target of the commit
  bool inPlace;                           // whether the plan takes it
};

void SelectFrom(Tdrawinp& st, size_t from) {
  for (size_t i = 0; i < st.Fdata.size(); ++i) st.Fdata[i].flg = i >= from ? 1 : 0;
}

TEST(SelectionChange, GivesWhatTheBufferCommitGivesAndTurnsTheSame) {
  const Case cases[] = {
      // Every element selected: the line of the layer that is not editable, which neither way
      // touches, stays in front of the rest.
      {"select all", [](Tdrawinp& st) { SelectFrom(st, 0); }, 0, 0, 0, true},
      {"select all but the locked line", [](Tdrawinp& st) { SelectFrom(st, 1); }, 0, 0, 0, true},
      {"the last five", [](Tdrawinp& st) { SelectFrom(st, st.Fdata.size() - 5); }, 0, 0, 0, true},
      {"from the arc on, to a group", [](Tdrawinp& st) { SelectFrom(st, 3); }, 2, 9, 0, true},
      {"from the arc on, to a layer", [](Tdrawinp& st) { SelectFrom(st, 3); }, 1, 3, 12, true},
      {"the last element", [](Tdrawinp& st) { SelectFrom(st, st.Fdata.size() - 1); }, 1, 0, 0, true},
      {"a gap in the selection",
       [](Tdrawinp& st) {
         SelectFrom(st, 5);
         st.Fdata[7].flg = 0;
       },
       0, 0, 0, false},
      {"a line of no length",
       [](Tdrawinp& st) {
         SelectFrom(st, 5);
         Rdata& d = st.Fdata[8];
         d.x2 = d.x1, d.y2 = d.y1;
       },
       0, 0, 0, false},
      {"two texts on one string",
       [](Tdrawinp& st) {
         SelectFrom(st, 5);
         st.Fdata[6].s = st.Fdata[5].s;
       },
       0, 0, 0, false},
      {"a kind the buffer leaves out",
       [](Tdrawinp& st) {
         SelectFrom(st, 5);
         st.Fdata[8].ztyp = DrBox;
       },
       0, 0, 0, false},
      {"a buffer held", [](Tdrawinp& st) { SelectFrom(st, 5), st.Copydata_add(Point(1, 1), 200); }, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tdrawinp a, b;
    Fill(a), Fill(b);
    ASSERT_EQ(a.Fdata.size(), 11u);
    c.select(a), c.select(b);
    a.ElementBoxes(), b.ElementBoxes();
    const Tdrawinp::SelectionChangePlan plan = b.PlanSelectionChange();
    ASSERT_EQ(plan.usable, c.inPlace);
    ChangeThroughBuffer(a, c.kakikomi, c.g, c.l);
    if (!plan.usable) continue;
    // The commit leaves the content map as the deletion left it; the change counts it again.
    a.senmozikaku();
    ASSERT_TRUE(b.ChangeSelection(plan, c.kakikomi, c.g, c.l, Change));
    ExpectBoxesOfTheRecords(b);
    ExpectSame(a, b, "changed");
    // Undo, redo and undo again.
    for (const char* turn : {"undone", "redone", "undone again"}) {
      const Tdrawinp::JournalTurn ta = a.TurnJournal(1), tb = b.TurnJournal(1);
      a.senmozikaku(), b.senmozikaku();  // as the undo command counts them
      EXPECT_EQ(ta.removed, tb.removed);
      EXPECT_EQ(ta.restored, tb.restored);
      ExpectSame(a, b, turn);
    }
  }
}

// A drawing large enough to be planned in slices on the pool and changed in many blocks: lines,
// arcs, points and texts (each with a string of its own) in turn, over groups and layers.
void FillLarge(Tdrawinp& st, size_t n) {
  std::vector<Rdata> file;
  for (size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
    const int g = static_cast<int>(i / 4 % 5), l = static_cast<int>(i / 20 % 16);
    switch (i % 4) {
      case 0: file.push_back(Line(x, y, x + 3, -0.0, g, l)); break;
      case 1: file.push_back(Arc(x, y, 2, 10, 200, 0.5, static_cast<double>(i % 360), g, l)); break;
      case 2: file.push_back(Point(-x, y, g, l)); break;
      default:
        st.FStrList.append(QStringLiteral("text %1").arg(i));
        file.push_back(
            Text(x, y, x + 8, y, static_cast<int32_t>(st.FStrList.size() - 1), g, l, static_cast<int>(i % 7)));
        break;
    }
  }
  st.Filedata_adopt(std::move(file));
  st.FRead_Check.fill(2);
  st.Dcls();
}

constexpr size_t kLarge = size_t{1} << 17;

// The plan of a large list, read in slices: where the selected run at the end starts, and what
// anywhere in the list refuses it.
TEST(SelectionChange, PlansALargeListAsAWhole) {
  const size_t n = kLarge, mid = kLarge / 2;
  struct PlanCase {
    const char* name;
    std::function<void(Tdrawinp&)> select;
    bool usable;
    size_t from;
  };
  const PlanCase cases[] = {
      {"select all", [](Tdrawinp& st) { SelectFrom(st, 0); }, true, 0},
      {"from the middle", [&](Tdrawinp& st) { SelectFrom(st, mid); }, true, mid},
      {"from inside a slice", [&](Tdrawinp& st) { SelectFrom(st, mid + 123); }, true, mid + 123},
      {"the last element", [&](Tdrawinp& st) { SelectFrom(st, n - 1); }, true, n - 1},
      {"one selected far below",
       [&](Tdrawinp& st) {
         SelectFrom(st, mid + 123);
         st.Fdata[10].flg = 1;
       },
       false, 0},
      {"a gap next to the end",
       [&](Tdrawinp& st) {
         SelectFrom(st, 1000);
         st.Fdata[n - 2].flg = 0;
       },
       false, 0},
      {"two texts on one string far apart",
       [&](Tdrawinp& st) {
         SelectFrom(st, 0);
         st.Fdata[n - 1].s = st.Fdata[3].s;
       },
       false, 0},
      {"a line of no length at the start",
       [](Tdrawinp& st) {
         SelectFrom(st, 0);
         st.Fdata[0].x2 = st.Fdata[0].x1, st.Fdata[0].y2 = st.Fdata[0].y1;
       },
       false, 0},
      {"the last element not selected",
       [&](Tdrawinp& st) {
         SelectFrom(st, 0);
         st.Fdata[n - 1].flg = 0;
       },
       false, 0},
  };
  Tdrawinp st;
  FillLarge(st, n);
  ASSERT_EQ(st.Fdata[n - 1].ztyp, DrMozi);
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tdrawinp t;
    t.FStrList = st.FStrList;
    t.Filedata_adopt(std::vector<Rdata>(std::as_const(st).Fdata.begin(), std::as_const(st).Fdata.end()));
    t.FRead_Check.fill(2);
    c.select(t);
    const Tdrawinp::SelectionChangePlan plan = t.PlanSelectionChange();
    ASSERT_EQ(plan.usable, c.usable);
    if (!plan.usable) continue;
    EXPECT_EQ(plan.from, c.from);
    EXPECT_EQ(plan.count, n - c.from);
    size_t texts = 0;
    for (size_t i = c.from; i < n; ++i) texts += t.Fdata[i].ztyp == DrMozi ? 1 : 0;
    EXPECT_EQ(plan.texts, texts);
  }
}

// A large change, many blocks long, gives what the buffer's commit gives, and its undo too.
TEST(SelectionChange, ALargeChangeGivesWhatTheBufferCommitGives) {
  // Into one group and layer, and where they stand (their boxes' fields kept), the texts changed
  // or left as they are.
  struct LargeCase {
    size_t from;
    uint8_t kakikomi;
    RecordChange change;
  };
  const LargeCase cases[] = {{0, 1, Change}, {kLarge / 2 + 123, 1, Change}, {kLarge / 3, 0, Change}, {0, 0, ChangePens}};
  for (const auto& [from, kakikomi, change] : cases) {
    SCOPED_TRACE(testing::Message() << from << " " << int{kakikomi} << (change == Change ? "" : " pens"));
    Tdrawinp a, b;
    FillLarge(a, kLarge), FillLarge(b, kLarge);
    SelectFrom(a, from), SelectFrom(b, from);
    a.ElementBoxes(), b.ElementBoxes();
    const Tdrawinp::SelectionChangePlan plan = b.PlanSelectionChange();
    ASSERT_TRUE(plan.usable);
    ChangeThroughBuffer(a, kakikomi, 2, 9, change);
    a.senmozikaku();
    ASSERT_TRUE(b.ChangeSelection(plan, kakikomi, 2, 9, change));
    ExpectBoxesOfTheRecords(b);
    ExpectSame(a, b, "changed");
    a.TurnJournal(1), b.TurnJournal(1);
    a.senmozikaku(), b.senmozikaku();
    ExpectSame(a, b, "undone");
  }
}

// A plan stands only for the elements it was made for; a target outside the tables is refused
// before anything changes.
TEST(SelectionChange, ARefusedChangeLeavesTheStoreAsItWas) {
  Tdrawinp st;
  Fill(st);
  SelectFrom(st, 3);
  const Tdrawinp::SelectionChangePlan plan = st.PlanSelectionChange();
  ASSERT_TRUE(plan.usable);
  EXPECT_EQ(plan.from, 3u);
  EXPECT_EQ(plan.count, st.Fdata.size() - 3);
  const std::vector<Rdata> before(std::as_const(st).Fdata.begin(), std::as_const(st).Fdata.end());
  const size_t journal = st.FDdata.size();
  EXPECT_FALSE(st.ChangeSelection(plan, 1, 16, 0, Change));
  EXPECT_FALSE(st.ChangeSelection(plan, 1, 0, 16, Change));
  st.Fdata[0].flg = 0;  // a change of the elements after the plan
  EXPECT_FALSE(st.ChangeSelection(plan, 0, 0, 0, Change));
  ASSERT_EQ(st.Fdata.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    Rdata d = before[i];
    if (i == 0) d.flg = 0;
    EXPECT_EQ(Bytes(st.Fdata[i]), Bytes(d)) << i;
  }
  EXPECT_EQ(st.FDdata.size(), journal);
}

}  // namespace
}  // namespace kelvo
