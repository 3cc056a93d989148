// The range erase panel driven offscreen on a canvas with the drawing commands: opening by the
// remembered mode, the mode buttons, the notifications the canvas posts and the panel's answers,
// erasing inside, outside, by a cut-out and by a polygon as one undo step each, the filters, the
// keys and the wheel.
#include "canvas/commands/command_board.h"
#include "canvas/commands/polygon_range.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/undo.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/editing/erase_panel.h"
#include "ui/panels/text/text_number_dialog.h"
#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace kelvo {
namespace {

using namespace panel_note;

// Erases elements from a canvas through a panel's buttons and clicks on the drawing, then compares
// the elements left, the command state and the posted codes. EraseBoard joins the canvas, the
// panel's host and the panel itself. Codes posted by the canvas wait in ports.posted until Deliver
// passes them on, so after clicks on the canvas a test must call Deliver before the panel's
// buttons follow. The last test opens the panel just to reach the polygon state and records the
// drawn lines itself.
Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = 1, d.typ = 1;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

struct EraseBoard : test::CommandBoard, PanelHost {
  ComboListStore comboStore;
  // The host's answer when the panel asks whether a selection handed over to it should stay. A
  // test sets it before Open, because the set-up acts on it.
  bool keepSelection = false;
  int canvasFocused = 0, refreshed = 0;
  // Declared last and so destroyed first, while the combo store and the canvas are still there.
  std::unique_ptr<TFrame11> panel;

  EraseBoard() { RegisterRangeHandlers(box->handlers()); }

  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return comboStore; }
  void RefreshWriteGroupContent() override {}
  void RefreshDrawingContent() override { ++refreshed; }
  bool ErasePanelKeepsSelection() const override { return keepSelection; }
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }

  // Opens the panel with `remembered` in its entry of the mode table.
  TFrame11& Open(uint8_t remembered) {
    // The remembered mode has to be in the settings before the panel is made and set up. The move
    // and copy panel's tests look at this same entry 22.
    settings().panelState.set<uint8_t>(22, remembered);
    panel = std::make_unique<TFrame11>(*this);
    panel->show();
    panel->FrameResize();
    return *panel;
  }
  // Hands the canvas's notifications to the panel, as the message hook does after each event.
  std::vector<int> Deliver() {
    // The codes are copied and the list cleared before the panel sees them, so anything posted
    // while the panel reacts stays for the next Deliver.
    std::vector<int> codes = Posted();
    ports.posted.clear();
    for (int code : codes) panel->CadMessage(code);
    return codes;
  }
  void Draw(std::initializer_list<Rdata> elements) {
    for (const Rdata& d : elements) box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
  }
  // Reads the start height of each line, which is enough for the level lines drawn here. Sorting
  // makes the result independent of the order in the drawing, and duplicates stay: a line cut into
  // two pieces gives its height twice.
  std::vector<double> LineHeights() {
    std::vector<double> out;
    for (const test::Segment& s : Lines()) out.push_back(s.y1);
    std::sort(out.begin(), out.end());
    return out;
  }
  uint8_t Remembered() { return settings().panelState.get<uint8_t>(22); }
};

TEST(ErasePanel, OpensInTheRememberedModeWithTheEraseFilter) {
  struct Case {
    uint8_t remembered;
    TFrame11::Mode mode;
    Sbuttontype state;
  };
  const Case cases[] = {
      {0, TFrame11::kInside, dtHani},
      {1, TFrame11::kInside, dtHani},  // a remembered outside range opens as inside
      {2, TFrame11::kCutOut, dtKiritorisakuzyo},
      {3, TFrame11::kPolygon, dtHanipg},
      {9, TFrame11::kInside, dtHani},  // nothing pressed: the set-up's state
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered);
    EraseBoard b;
    TFrame11& p = b.Open(c.remembered);
    EXPECT_EQ(p.CurrentMode(), c.mode);
    EXPECT_EQ(b.box->FButonType, c.state);
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    EXPECT_FALSE(p.SpeedButton8->isEnabled());
    const TSyoukyoTyp f = b.box->SunPo.SyoukyoTyp;
    EXPECT_FALSE(f.test(SakNanameSen));
    EXPECT_FALSE(f.test(SakMoziMei));
    EXPECT_TRUE(f.test(SakLMozi1 + 59));
    // The count pins the whole filter, so a flag lost or added elsewhere in the set shows up
    // although just three are named above.
    EXPECT_EQ(f.count(), 94u);
  }
  // A text condition left from before takes part from the start.
  EraseBoard b;
  b.box->SunPo.MoziRetu3 = QStringLiteral(" 壁 ");
  b.Open(0);
  EXPECT_TRUE(b.box->SunPo.SyoukyoTyp.test(SakMoziMei));
}

TEST(ErasePanel, ModeButtonsSetStateCursorAndTheirCompanions) {
  struct Case {
    QToolButton* TFrame11::*button;
    uint8_t entry;
    Sbuttontype state;
    uint8_t cursor;
    bool partialEnabled;
  };
  // The order of the rows matters, since they run on one panel. The cut-out turns SpeedButton5
  // off, the polygon row then finds it still off, and the inside row turns it on again.
  const Case cases[] = {
      {&TFrame11::SpeedButton3, 1, dtHaniGai, 7, false},  // the cursor kind stays
      {&TFrame11::SpeedButton2, 2, dtKiritorisakuzyo, 3, false},
      {&TFrame11::SpeedButton6, 3, dtHanipg, 3, false},  // "部分" stays as the mode before left it
      {&TFrame11::SpeedButton1, 0, dtHani, 3, true},
  };
  EraseBoard b;
  TFrame11& p = b.Open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Both buttons are switched on by hand first, so that finding them off afterwards proves the
    // mode change locked them. The cursor kind is preset to 7 for the same reason: a row expecting
    // 7 left it alone, the others set 3.
    p.SpeedButton4->setEnabled(true);
    p.SpeedButton8->setEnabled(true);
    b.box->FcursorHan = 7;
    (p.*c.button)->click();
    EXPECT_EQ(b.Remembered(), c.entry);
    EXPECT_EQ(b.box->FButonType, c.state);
    EXPECT_EQ(b.box->FcursorHan, c.cursor);
    EXPECT_EQ(p.SpeedButton5->isEnabled(), c.partialEnabled);
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    EXPECT_FALSE(p.SpeedButton8->isEnabled());
  }
  // "多角形" leaves "部分" as it found it.
  p.SpeedButton6->click();
  EXPECT_TRUE(p.SpeedButton5->isEnabled());
  p.SpeedButton5->click();
  EXPECT_TRUE(b.box->Fbubunhan);
}

TEST(ErasePanel, NotificationTableAndTheCodesItLeavesAlone) {
  EraseBoard b;
  b.Draw({Line(0, 0, 100, 0)});
  TFrame11& p = b.Open(3);
  // Two polygon vertices: the canvas posts kStepToTakeBack and "Bk" comes on.
  b.Click(-10, -10);
  b.Click(110, -10);
  EXPECT_EQ(b.Deliver(), std::vector<int>{kStepToTakeBack});
  EXPECT_TRUE(p.SpeedButton8->isEnabled());
  // "Bk" takes the second vertex back; the panel leaves the canvas's kSequenceCommitted alone.
  p.SpeedButton8->click();
  // kazu counts the polygon's vertices: two clicks made 2, and one step back leaves 1.
  EXPECT_EQ(b.box->MySpline.kazu, 1);
  EXPECT_EQ(b.Deliver(), std::vector<int>{kSequenceCommitted});
  EXPECT_FALSE(p.CadMessage(kSequenceCommitted));
  b.Click(110, -10);
  b.Click(110, 10);
  b.Click(-10, 10, 16);  // the right click closes the polygon: kRangeChanged
  // kStepToTakeBack comes when the second vertex goes in and is not posted again for the third, so
  // three clicks give just two codes.
  EXPECT_EQ(b.Deliver(), (std::vector<int>{kStepToTakeBack, kRangeChanged}));
  EXPECT_TRUE(p.SpeedButton4->isEnabled());
  EXPECT_FALSE(p.SpeedButton8->isEnabled());
  // A flg of 1 marks an element as selected.
  EXPECT_EQ(b.Elements()[0].flg, 1);
  for (int code : {kStepDone, kValueRead, kShiftWheel, kAttributesRead, kPictureChanged})
    EXPECT_FALSE(p.CadMessage(code)) << code;
  // Each confirm code erases what is selected.
  for (int code : {kRightClickRead, kRangeFixed, kPointGiven}) {
    SCOPED_TRACE(code);
    // Each confirm empties the drawing, so every round needs a fresh line for SpeedButton7 to
    // select.
    b.box->MyDraw1().data_add(Line(0, 5, 10, 5));
    p.SpeedButton7->click();
    EXPECT_TRUE(p.CadMessage(code));
    EXPECT_TRUE(b.Elements().empty());
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    EXPECT_EQ(b.box->FButonType, dtHanipg);
  }
}

TEST(ErasePanel, EachEraseIsOneUndoStepAndLeavesItsMode) {
  struct Case {
    const char* name;
    uint8_t remembered;
    QToolButton* TFrame11::*button;
    std::function<void(EraseBoard&)> select;
    std::vector<double> left;  // heights of the lines left
    Sbuttontype after;
  };
  // The lines lie at heights 0, 20 and 40. The inside range spans 15 to 25 and takes the line at
  // 20; the outside range spans -5 to 25, so the line at 40 goes. The polygon spans 35 to 45 and
  // takes 40. The cut-out covers x from 40 to 60 over the heights 20 and 40, so each of these
  // lines leaves a piece from 0 to 40 and one from 60 to 100, and its height is listed twice.
  const Case cases[] = {
      {"inside", 0, &TFrame11::SpeedButton1,
       [](EraseBoard& b) { b.Click(-10, 15); b.Click(110, 25); }, {0, 40}, dtHani},
      {"outside", 0, &TFrame11::SpeedButton3,
       [](EraseBoard& b) { b.Click(-10, -5); b.Click(110, 25); }, {0, 20}, dtHaniGai},
      {"polygon", 0, &TFrame11::SpeedButton6,
       [](EraseBoard& b) {
         b.Click(-10, 35);
         b.Click(110, 35);
         b.Click(110, 45);
         b.Click(-10, 45, 16);
       },
       {0, 20}, dtHanipg},
      // The cut-out keeps the outside pieces of the line it crosses.
      {"cut-out", 0, &TFrame11::SpeedButton2,
       [](EraseBoard& b) { b.Click(40, 15); b.Click(60, 45); }, {0, 20, 20, 40, 40}, dtKiritorisakuzyo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EraseBoard b;
    b.Draw({Line(0, 0, 100, 0), Line(0, 20, 100, 20), Line(0, 40, 100, 40)});
    const auto before = test::ElementBytes(b.box->MyDraw1());
    TFrame11& p = b.Open(c.remembered);
    (p.*c.button)->click();
    c.select(b);
    b.Deliver();
    // A click on a disabled button does nothing in Qt, so the test stops here rather than report
    // misleading results from an erase that never ran.
    ASSERT_TRUE(p.SpeedButton4->isEnabled());
    p.SpeedButton4->click();
    EXPECT_EQ(b.LineHeights(), c.left);
    EXPECT_EQ(b.box->FButonType, c.after);
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    EXPECT_EQ(b.refreshed, 1);
    // A single undo must bring back the exact bytes taken before the panel opened, so an erase
    // recorded as several steps would fail here, above all the cut-out, which both removes and
    // adds lines.
    Undo2(*b.box);
    EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), before);
  }
}

TEST(ErasePanel, HandedOverSelectionStaysInTheInsideMode) {
  EraseBoard b;
  b.Draw({Line(0, 0, 100, 0), Line(0, 20, 100, 20)});
  // A range selected in another command's range state, with its own filter.
  b.Start(dtHani);
  b.box->SunPo.SyoukyoTyp.set().reset(SakNanameSen).reset(SakMoziMei);
  b.Click(-10, 15);
  b.Click(110, 25);
  ASSERT_EQ(b.Elements()[1].flg, 1);
  b.keepSelection = true;
  // The entry asks for the polygon, but the kept selection wins: the panel opens in the inside
  // mode and writes 0 to the entry. SpeedButton4 stays locked even though an element is selected.
  TFrame11& p = b.Open(3);
  EXPECT_EQ(b.Remembered(), 0);
  EXPECT_EQ(p.CurrentMode(), TFrame11::kInside);
  EXPECT_EQ(b.Elements()[1].flg, 1);
  EXPECT_FALSE(p.SpeedButton4->isEnabled());
  p.SpeedButton2->click();  // another mode starts afresh
  EXPECT_NE(b.Elements()[1].flg, 1);
}

TEST(ErasePanel, SelectAllFollowsTheKindFiltersWithoutTickingThem) {
  EraseBoard b;
  Rdata point;
  point.ztyp = DrTen;
  point.col = 1;
  point.tx1 = 50, point.ty1 = 50;
  b.Draw({Line(0, 0, 100, 0), point});
  TFrame11& p = b.Open(0);
  p.CheckBox2->click();  // points off
  EXPECT_FALSE(b.box->SunPo.SyoukyoTyp.test(SakTen));
  // SpeedButton7 passes over the point because its kind is switched off, and leaves the box
  // unticked.
  p.SpeedButton7->click();
  EXPECT_EQ(b.Elements()[0].flg, 1);
  EXPECT_NE(b.Elements()[1].flg, 1);
  EXPECT_FALSE(p.CheckBox2->isChecked());
  EXPECT_TRUE(p.SpeedButton4->isEnabled());
  p.SpeedButton12->click();
  EXPECT_NE(b.Elements()[0].flg, 1);
  EXPECT_FALSE(p.SpeedButton4->isEnabled());
  // "前範" brings the range back and "実行" with it.
  p.SpeedButton15->click();
  EXPECT_EQ(b.Elements()[0].flg, 1);
  EXPECT_TRUE(p.SpeedButton4->isEnabled());
  // A right-button release on a kind box keeps that kind only.
  test::Click(p.CheckBox4, QPoint(4, 4), Qt::RightButton);
  EXPECT_TRUE(p.CheckBox4->isChecked());
  for (QCheckBox* other : {p.CheckBox1, p.CheckBox2, p.CheckBox3}) EXPECT_FALSE(other->isChecked());
  const TSyoukyoTyp f = b.box->SunPo.SyoukyoTyp;
  // CheckBox4 stands for arcs, so after the right click SakEn is the one flag set among the four
  // kinds.
  EXPECT_TRUE(f.test(SakEn));
  EXPECT_FALSE(f.test(SakSen) || f.test(SakTen) || f.test(SakMozi));
}

TEST(ErasePanel, TextNumberButtonOpensTheFilterOrClearsTheCondition) {
  EraseBoard b;
  TFrame11& p = b.Open(0);
  ScopedScriptedDialogs scripted;
  // Runs in place of the user when the dialog opens. The cast to a reference throws if some other
  // dialog appears, so the wrong dialog cannot pass unnoticed.
  scripted->onModal = [](QDialog& d) {
    auto& f = dynamic_cast<TFmo_set2&>(d);
    f.LabeledEdit1->setText(QStringLiteral("壁"));
    f.Button1Click();
    return static_cast<int>(QDialog::Accepted);
  };
  test::Click(p.SpeedButton9, QPoint(4, 4));
  EXPECT_EQ(scripted->shown, QStringList{QStringLiteral("文字Ｎoの詳細設定")});
  EXPECT_EQ(b.box->SunPo.MoziRetu3, QStringLiteral("壁"));
  EXPECT_TRUE(b.box->SunPo.SyoukyoTyp.test(SakMoziMei));
  // The right button clears the condition, as the move/copy panel's does, and opens nothing.
  test::Click(p.SpeedButton9, QPoint(4, 4), Qt::RightButton);
  EXPECT_TRUE(b.box->SunPo.MoziRetu3.isEmpty());
  EXPECT_FALSE(b.box->SunPo.SyoukyoTyp.test(SakMoziMei));
  EXPECT_EQ(scripted->shown.size(), 1);
}

TEST(ErasePanel, SpaceWrapsTheWheelStopsAndCanvasKeysLeave) {
  EraseBoard b;
  TFrame11& p = b.Open(0);
  // Space starts from the inside mode and steps outside, cut-out, polygon, then back to inside.
  const TFrame11::Mode spaced[] = {TFrame11::kOutside, TFrame11::kCutOut, TFrame11::kPolygon, TFrame11::kInside};
  for (TFrame11::Mode m : spaced) {
    test::KeyClick(p.ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(p.CurrentMode(), m);
  }
  const QPoint inside = p.mapToGlobal(QPoint(5, 5));
  struct Turn {
    int delta;
    TFrame11::Mode mode;
  };
  // Only the sign of the delta counts: a positive one steps back, zero or a negative one steps
  // forward, and even 1 or -1 is a full step. The first and fifth turns push against an end, so
  // the mode stays, yet the wheel still reports the turn as used.
  const Turn turns[] = {{120, TFrame11::kInside}, {0, TFrame11::kOutside}, {-120, TFrame11::kCutOut},
                        {0, TFrame11::kPolygon},  {-1, TFrame11::kPolygon}, {1, TFrame11::kCutOut}};
  for (const Turn& t : turns) {
    EXPECT_TRUE(p.FrameMouseWheel(t.delta, inside));
    EXPECT_EQ(p.CurrentMode(), t.mode) << t.delta;
  }
  EXPECT_EQ(b.box->FButonType, dtKiritorisakuzyo);
  EXPECT_EQ(b.canvasFocused, 0);
  // A turn outside the panel's rectangle hands the focus to the canvas. The two keys below do so
  // as well, which brings the count from 1 to 3.
  EXPECT_TRUE(p.FrameMouseWheel(120, p.mapToGlobal(QPoint(-50, -50))));
  EXPECT_EQ(b.canvasFocused, 1);
  test::KeyClick(p.ComboCalc1, Qt::Key_PageDown);
  test::KeyClick(p.CheckBox3, Qt::Key_Left);
  EXPECT_EQ(b.canvasFocused, 3);
}

TEST(PolygonBack, TakesTheLastSideAndTheRubberLinesOffTheScreen) {
  EraseBoard b;
  b.Open(3);
  // Counts how often each line is drawn with the XOR pen. A second drawing wipes the first, so a
  // line is on the screen exactly when its count is odd, and no picture has to be read.
  std::map<std::tuple<double, double, double, double>, int> xorCounts;
  auto seg = b.box->figures.SenTos;
  // Wraps the canvas's own line routine: it counts first and then calls the routine saved above,
  // if there was one. Lines without length are left out. The smaller of the two end orders is the
  // key, so a line drawn from (100,100) to (50,60) and wiped from the other end meets its own
  // entry.
  b.box->figures.SenTos = [&xorCounts, seg](TcadBox& c, double x1, double y1, double x2, double y2, uint8_t t) {
    if (c.pen.mode == PenMode::Xor && !(x1 == x2 && y1 == y2))
      ++xorCounts[std::min(std::tuple{x1, y1, x2, y2}, std::tuple{x2, y2, x1, y1})];
    if (seg) seg(c, x1, y1, x2, y2, t);
  };
  const auto shown = [&xorCounts] {
    std::set<std::tuple<double, double, double, double>> out;
    for (const auto& [k, n] : xorCounts)
      if (n % 2 != 0) out.insert(k);
    return out;
  };
  b.Click(0, 0);
  b.Click(100, 0);
  b.Click(100, 100);
  b.Move(50, 60);
  // Two finished sides, plus the rubber lines from the last vertex to the cursor and from the
  // cursor back to the first vertex.
  const std::set<std::tuple<double, double, double, double>> three = {
      {0, 0, 100, 0}, {100, 0, 100, 100}, {50, 60, 100, 100}, {0, 0, 50, 60}};
  EXPECT_EQ(shown(), three);
  SupuLine_Back(*b.box);
  EXPECT_EQ(b.box->MySpline.kazu, 2);
  // Taking back (100,100) removes its side and its rubber line, and a new rubber line runs from
  // (100,0) to the cursor.
  EXPECT_EQ(shown(), (std::set<std::tuple<double, double, double, double>>{{0, 0, 100, 0}, {50, 60, 100, 0}, {0, 0, 50, 60}}));
  SupuLine_Back(*b.box);
  EXPECT_EQ(b.box->MySpline.kazu, 1);
  // With one vertex left, both rubber lines would be the same segment, and drawing it twice would
  // wipe it; the check demands that it stays visible.
  EXPECT_EQ(shown(), (std::set<std::tuple<double, double, double, double>>{{0, 0, 50, 60}}));
  SupuLine_Back(*b.box);
  EXPECT_EQ(b.box->MySpline.kazu, 0);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(b.box->FB_Switch, _off);
  SupuLine_Back(*b.box);  // nothing left to take back: nothing posted
  // One code comes from the clicks and one kSequenceCommitted from each of the three steps back
  // that had a vertex to remove.
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack, kSequenceCommitted, kSequenceCommitted,
                                          kSequenceCommitted}));
}

}  // namespace
}  // namespace kelvo
