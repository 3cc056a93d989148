// The special-text panel, the replacement list form and the text-to-lines form driven offscreen
// with real events: the capture and its tally, the range edit's filter, the hand-overs, the
// wheel, the bulk input's table, the replacement files and registration, and the outline form's
// metrics, empty text and cancel.
#include "ui/panels/text/text_tools_panel.h"
#include "ui/panels/text/replacement_list_form.h"
#include "ui/panels/text/text_outline_form.h"

#include "calc_objects/replacement_list.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/text/bulk_input_editor.h"
#include "ui/panels/text/text_panel_board.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

// A test sets entry before opening the panel, because the panel's starting mode depends on
// SpecialTextEntry(). The combo lists get their defaults in the constructor, so they are filled
// before any panel or form opens.
struct Board : test::TextPanelBoard {
  uint8_t SpecialTextEntry() const override { return entry; }
  Board() { lists.DefaultComboLists(); }
};

using Open = test::OpenPanel<TFrame29>;
using test::Press;
using test::Wheel;

// The mode lives in the program settings and not in the panel, so a test can set it before opening
// a panel and read back what the panel stored.
uint8_t StoredMode() { return settings().panelState.get<uint8_t>(TFrame29::kModeEntry); }

TEST(SpecialTextTally, CountsFromTheEndWithItsOptions) {
  // Walking back from the end meets a, A, B, A. With case kept apart that gives a once, A twice
  // and B once, in the order each was first met.
  const QStringList texts{"A", "B", "A", "a"};
  struct Case {
    // noCount drops only the bracketed number; equal texts are still merged into one line.
    bool caseless, widthless, noCount;
    QStringList texts, want;
  } cases[] = {
      {false, false, false, texts, {"[1]  a", "[2]  A", "[1]  B"}},
      {true, false, false, texts, {"[3]  A", "[1]  B"}},
      {true, false, true, texts, {"A", "B"}},
      // Blanks around a text do not count; full width keeps the case of full-width letters apart.
      {false, false, false, {" x ", "x"}, {"[2]  x"}},
      {true, true, false, {"Ａ", "a", "ａ"}, {"[2]  ａ", "[1]  Ａ"}},
      {false, true, true, {"1", "１"}, {"１"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TallyTexts(c.texts, c.caseless, c.widthless, c.noCount), c.want);
}

// Drives a whole capture: start the mode, set the tally options, report a range, then take it. The
// button that takes the range stays disabled until the range is reported.
TEST(SpecialTextPanel, CaptureWithAndWithoutTallyFillsTheLinesAndTheClipboard) {
  struct Case {
    bool tally, caseless, noCount;
    QStringList want;
  } cases[] = {
      {false, false, false, {"A", "B", "A", "a"}},
      {true, false, false, {"[1]  a", "[2]  A", "[1]  B"}},
      {true, true, false, {"[3]  A", "[1]  B"}},
      {true, true, true, {"A", "B"}},
  };
  for (const Case& c : cases) {
    Board b;
    ScopedMemoryClipboard clip;
    // The old line must be gone afterwards, since this button replaces the lines where the adding
    // one appends.
    b.BulkTextLines() = {"old"};
    Open o(b);
    TFrame29& p = *o.panel;
    Press(p.SpeedButton7);
    EXPECT_EQ(b.box->FButonType, dtHani);
    EXPECT_FALSE(p.SpeedButton8->isEnabled());
    EXPECT_EQ(p.CheckBox2->isVisible(), false);
    if (c.tally) Press(p.CheckBox1);
    // The options of the tally are shown only while the tally itself is on, so CheckBox1 has to be
    // pressed before CheckBox2 or CheckBox4.
    EXPECT_EQ(p.CheckBox2->isVisible(), c.tally);
    if (c.caseless) Press(p.CheckBox2);
    if (c.noCount) Press(p.CheckBox4);
    b.SelectedText("A", 0, 40);
    b.SelectedText("B", 0, 30);
    b.SelectedText("A", 0, 20);
    b.SelectedText("a", 0, 10);
    // Selecting texts on the board does not reach the panel by itself; this message makes it look
    // at the range, and true means it took the message.
    EXPECT_TRUE(p.CadMessage(kRangeChanged));
    ASSERT_TRUE(p.SpeedButton8->isEnabled());
    Press(p.SpeedButton8);
    EXPECT_EQ(b.BulkTextLines(), c.want);
    // The clipboard text ends each line with CR LF, the last one included.
    EXPECT_EQ(clip->text().value_or(QString()), c.want.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The box is still waiting for a range, so another capture can follow without pressing the
    // mode button again.
    EXPECT_EQ(b.box->FButonType, dtHani);
  }
}

TEST(SpecialTextPanel, AddingCaptureAppendsAndLeavesTheClipboard) {
  Board b;
  ScopedMemoryClipboard clip;
  b.BulkTextLines() = {"old"};
  Open o(b);
  TFrame29& p = *o.panel;
  Press(p.SpeedButton7);
  b.SelectedText("new", 0, 10);
  p.CadMessage(kRangeChanged);
  Press(p.SpeedButton13);
  EXPECT_EQ(b.BulkTextLines(), (QStringList{"old", "new"}));
  // The clipboard must hold no text at all, which is not the same as holding an empty one.
  EXPECT_FALSE(clip->text().has_value());
}

TEST(SpecialTextPanel, RangeEditWithMarkFilterAndNothingMarkedChangesNothing) {
  Board b;
  ScopedScriptedDialogs shown;
  int opened = 0;
  // Counts the dialogs opened and answers each with OK, so opened stays 0 only if the editor was
  // not shown at all.
  shown->onModal = [&](QDialog&) { return ++opened, int(QDialog::Accepted); };
  Open o(b);
  TFrame29& p = *o.panel;
  Press(p.SpeedButton18);
  EXPECT_EQ(StoredMode(), 7);
  Press(p.CheckBox5);
  b.SelectedText("plain", 0, 10);
  // This text has colon, asterisk and bracket in it but still does not pass the mark filter, so
  // both texts are left out.
  b.SelectedText("a:*[b", 0, 20);
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  ASSERT_TRUE(p.SpeedButton19->isEnabled());
  Press(p.SpeedButton19);
  EXPECT_EQ(opened, 0);
  // Nothing was edited, so the range is kept and the button stays usable. The second half of the
  // test relies on that and reports no new range.
  EXPECT_TRUE(p.SpeedButton19->isEnabled());
  EXPECT_EQ(b.Strings(), (QStringList{"a:*[b", "plain"}));
  // Without the filter both are read and the editor opens.
  Press(p.CheckBox5);
  Press(p.SpeedButton19);
  EXPECT_EQ(opened, 1);
  // Once the editor has run the range is used up, and the button waits for a new one.
  EXPECT_FALSE(p.SpeedButton19->isEnabled());
}

// Each stored mode must put its own button down and set the matching state of the box. With entry
// 1 the panel opens in SpeedButton16's mode instead, and the stored 2 must survive for the next
// ordinary opening.
TEST(SpecialTextPanel, OpensInTheStoredModeAndTheCalculationHandOverKeepsIt) {
  struct Case {
    uint8_t stored, entry;
    // A pointer to member, since the panel whose button is meant does not exist yet when the table
    // is built.
    QToolButton* TFrame29::*down;
    Sbuttontype state;
  } cases[] = {
      {0, 0, &TFrame29::SpeedButton1, dtNo},    {1, 0, &TFrame29::SpeedButton7, dtHani},
      {2, 0, &TFrame29::SpeedButton2, dtNo},    {4, 0, &TFrame29::SpeedButton11, dtNo},
      {7, 0, &TFrame29::SpeedButton18, dtHani}, {2, 1, &TFrame29::SpeedButton16, dtHani},
  };
  for (const Case& c : cases) {
    // Puts both numbers in the trace, so stored 2 with entry 1 is reported as 21.
    SCOPED_TRACE(int(c.stored) * 10 + c.entry);
    Board b;
    b.entry = c.entry;
    settings().panelState.set<uint8_t>(TFrame29::kModeEntry, c.stored);
    // Leftovers of an earlier command; opening the panel must reset the angle to 0 and b_x to 1.
    b.box->SunPo.H_kakudo = 33;
    b.box->SunPo.b_x = 5;
    Open o(b);
    EXPECT_TRUE((o.panel->*c.down)->isChecked());
    EXPECT_EQ(b.box->FButonType, c.state);
    EXPECT_EQ(StoredMode(), c.stored);
    EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
    EXPECT_EQ(b.box->SunPo.b_x, 1);
    if (c.state == dtHani) {
      const TSyoukyoTyp& f = b.box->SunPo.SyoukyoTyp;
      EXPECT_TRUE(f.test(SakMozi) && f.test(SakLMozi1) && f.test(SakLMozi1 + 59));
      // SakMozi and the 60 flags from SakLMozi1 to SakLMozi1 + 59 make 61. Checking the count as
      // well shows that no other kind of element can be picked.
      EXPECT_EQ(f.count(), 61u);
    }
  }
}

// The wheel steps through the modes in their order. A turn of 2 is ignored and reported as
// unhandled, a turn of 3 moves one mode, and a turn at either end is handled without moving.
TEST(SpecialTextPanel, WheelStopsAtBothEndsAndIgnoresSmallTurns) {
  Board b;
  settings().panelState.set<uint8_t>(TFrame29::kModeEntry, 4);
  Open o(b);
  TFrame29& p = *o.panel;
  ASSERT_TRUE(p.SpeedButton11->isChecked());
  EXPECT_TRUE(Wheel(&p, 120));
  EXPECT_TRUE(p.SpeedButton11->isChecked());
  EXPECT_FALSE(Wheel(&p, 2));
  EXPECT_FALSE(Wheel(&p, -2));
  EXPECT_TRUE(p.SpeedButton11->isChecked());
  // A downward turn goes from mode 4 to mode 3, and the new mode is stored as if its button had
  // been pressed.
  EXPECT_TRUE(Wheel(&p, -3));
  EXPECT_TRUE(p.SpeedButton9->isChecked());
  EXPECT_EQ(StoredMode(), 3);
  // The second pair of modes has ends of its own: turning down at SpeedButton16 stays there, and
  // turning up goes to SpeedButton18.
  Press(p.SpeedButton16);
  EXPECT_TRUE(Wheel(&p, -120));
  EXPECT_TRUE(p.SpeedButton16->isChecked());
  EXPECT_TRUE(Wheel(&p, 120));
  EXPECT_TRUE(p.SpeedButton18->isChecked());
}

TEST(SpecialTextPanel, SpaceInTheAngleBoxMovesOnAndTheAngleBoxFollowsThePick) {
  Board b;
  Open o(b);
  TFrame29& p = *o.panel;
  Press(p.SpeedButton2);
  test::KeyClick(p.ComboCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p.SpeedButton14->isChecked());
  b.box->SunPo.H_kakudo = 37.5;
  // After a value has been picked from the drawing, this message copies the box's angle into the
  // edit field. The message below is one the panel does not take, so it returns false.
  EXPECT_TRUE(p.CadMessage(kValueRead));
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("37.5"));
  EXPECT_FALSE(p.CadMessage(kStepDone));
}

// The left button adds the step and the right button takes it away: 0 + 15 + 15 is 30, and 30 - 15
// is 15.
TEST(SpecialTextPanel, AngleStepTurnsByTheBoxBothWaysAndRefusesAnExpression) {
  Board b;
  ScopedScriptedDialogs shown;
  Open o(b);
  TFrame29& p = *o.panel;
  Press(p.SpeedButton2);
  p.ComboCalc1->setEditText(QStringLiteral("15"));
  Press(p.SpeedButton5);
  Press(p.SpeedButton5);
  EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 30);
  test::Click(p.SpeedButton5, p.SpeedButton5->rect().center(), Qt::RightButton);
  EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 15);
  // Evaluated, this would also be 15 and turn the angle to 30. It stays at 15 with one message, so
  // the step box takes only a plain number.
  p.ComboCalc1->setEditText(QStringLiteral("10+5"));
  Press(p.SpeedButton5);
  EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 15);
  EXPECT_EQ(shown->shown.size(), 1);
}

// The table is written only if the editor was closed for output and left lines behind. The file
// name is taken back from the editor in each case, cancelled ones included.
TEST(SpecialTextPanel, BulkInputWritesTheTableOnlyWhenOutputHoldsLines) {
  struct Case {
    bool output;
    QStringList lines;
    bool written;
  } cases[] = {
      {true, {"1\t2", "3\t4"}, true},
      {true, {}, false},
      {false, {"1"}, false},
  };
  for (const Case& c : cases) {
    Board b;
    ScopedScriptedDialogs shown;
    b.BulkEditorFileName() = QStringLiteral("before.txt");
    QString given;
    // Plays the editor: notes the file name it was given, changes it, and leaves the lines on the
    // board, which is where the panel picks them up.
    shown->onModal = [&](QDialog& d) {
      auto& form = dynamic_cast<TFmemo1&>(d);
      given = form.EditFileName;
      form.EditFileName = QStringLiteral("after.txt");
      form.Yes_NO = c.output;
      b.BulkTextLines() = c.lines;
      return int(c.output ? QDialog::Accepted : QDialog::Rejected);
    };
    Open o(b);
    TFrame29& p = *o.panel;
    int calls = 0;
    // Replaces the writing of the table, so the test sees the lines that are handed over, still
    // with their tabs, and counts the calls.
    p.writeTable = [&](TcadBox&, uint8_t kind, const QStringList& lines) {
      ++calls;
      EXPECT_EQ(kind, 5);
      EXPECT_EQ(lines, c.lines);
      return true;
    };
    Press(p.SpeedButton1);
    // The right button runs "入力" on its release, not on its press.
    test::Mouse(p.SpeedButton1, QEvent::MouseButtonPress, p.SpeedButton1->rect().center(), Qt::RightButton);
    EXPECT_TRUE(given.isEmpty());
    test::Mouse(p.SpeedButton1, QEvent::MouseButtonRelease, p.SpeedButton1->rect().center(), Qt::RightButton);
    EXPECT_EQ(given, QStringLiteral("before.txt"));
    EXPECT_EQ(calls, c.written ? 1 : 0);
    EXPECT_EQ(b.BulkEditorFileName(), QStringLiteral("after.txt"));
    EXPECT_EQ(b.box->FButonType, dtcopyMenseki);
    EXPECT_TRUE(p.SpeedButton6->isVisible());
  }
}

// Follows the hand-over from the form to the conversion: the form leaves its list in the bulk text
// lines, the panel changes to the conversion mode, and the conversion then reads the list from
// there.
TEST(SpecialTextPanel, ReplacementFormHandsOverToTheConversionWhichRunsOnTheRange) {
  Board b;
  ScopedScriptedDialogs shown;
  b.BulkTextLines() = {"stale"};
  shown->onModal = [&](QDialog& d) {
    auto& form = dynamic_cast<TFhyoukei2&>(d);
    EXPECT_TRUE(b.BulkTextLines().isEmpty());
    // SetCells takes the column first. Column 1 is the text searched for, column 2 its replacement
    // and column 3 the base point, left empty here.
    form.CtrlGrid1->SetCells(1, 1, QStringLiteral("A"));
    form.CtrlGrid1->SetCells(2, 1, QStringLiteral("B"));
    form.Go1->trigger();
    return form.result();
  };
  Open o(b);
  TFrame29& p = *o.panel;
  // The right button's press puts the mode down and opens the form.
  test::Mouse(p.SpeedButton11, QEvent::MouseButtonPress, p.SpeedButton11->rect().center(), Qt::RightButton);
  EXPECT_TRUE(p.SpeedButton9->isChecked());
  EXPECT_EQ(StoredMode(), 3);
  // The empty base point arrives in the list as 0.
  EXPECT_EQ(b.BulkTextLines(), (QStringList{QStringLiteral("&H& A\" B\"0\"")}));
  EXPECT_EQ(b.box->FButonType, dtHani);
  b.SelectedText("A", 0, 10);
  b.SelectedText("C", 0, 20);
  EXPECT_FALSE(p.SpeedButton10->isEnabled());
  p.CadMessage(kRangeChanged);
  // The fixed range starts the conversion without a further press. A becomes B, while C is not in
  // the list and stays.
  p.CadMessage(kRangeFixed);
  EXPECT_EQ(b.Strings(), (QStringList{"B", "C"}));
  EXPECT_FALSE(p.SpeedButton10->isEnabled());
  EXPECT_EQ(b.box->FButonType, dtHani);
}

TEST(ReplacementListForm, RegisteringFillsTheBasePointOnlyInTheListAndListsTwiceWhenAskedTwice) {
  Board b;
  TFhyoukei2 form(b);
  // Column 0 holds the row numbers, padded to two places, so the first is a blank and a 1. This
  // padded text is also what gets remembered with the row.
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(form.CtrlGrid1->Cells(0, r), QStringLiteral("%1").arg(r, 2));
  form.CtrlGrid1->SetCells(1, 1, QStringLiteral("a b"));
  form.CtrlGrid1->SetCells(2, 1, QStringLiteral("x"));
  form.CtrlGrid1->SetCells(1, 2, QStringLiteral("c"));
  // The full-width blank after the 0 belongs to the value and must come through registering and
  // reopening.
  form.CtrlGrid1->SetCells(3, 2, QStringLiteral("0　"));
  form.CtrlGrid1->SetCells(2, 3, QStringLiteral("no search"));
  form.Register1->trigger();
  const QStringList list{QStringLiteral("&H& a b\" x\"0\""), QStringLiteral("&H& c\" \"0　\"")};
  EXPECT_EQ(b.BulkTextLines(), list);
  // The whole grid is remembered, empty rows too, while the list takes only rows with a text to
  // search for. Row 3 is therefore remembered but not listed.
  ASSERT_EQ(b.ReplacementRows().size(), TFhyoukei2::kRows);
  // Items with a blank in them, and empty ones, are put in quotes; x needs none. The base point is
  // still empty here, since the 0 goes only into the list.
  EXPECT_EQ(b.ReplacementRows()[0], QStringLiteral("\" 1\",\"a b\",x,\"\""));
  EXPECT_EQ(CommaItems(b.ReplacementRows()[1]), (QStringList{" 2", "c", "", "0　"}));
  form.Register1->trigger();
  EXPECT_EQ(b.BulkTextLines(), list + list);
  EXPECT_FALSE(form.ikou);

  // The next opening shows the remembered rows as they were registered.
  TFhyoukei2 again(b);
  EXPECT_EQ(again.CtrlGrid1->Cells(1, 1), QStringLiteral("a b"));
  // Remembered as empty, but shown as 0 when the form opens again.
  EXPECT_EQ(again.CtrlGrid1->Cells(3, 1), QStringLiteral("0"));
  EXPECT_EQ(again.CtrlGrid1->Cells(3, 2), QStringLiteral("0　"));
  EXPECT_EQ(again.CtrlGrid1->Cells(2, 3), QStringLiteral("no search"));
  again.ClearTable1->trigger();
  EXPECT_TRUE(again.CtrlGrid1->Cells(1, 1).isEmpty());
  // Clearing the table also drops the remembered rows, but the list keeps its lines until it is
  // cleared separately.
  EXPECT_TRUE(b.ReplacementRows().isEmpty());
  again.ClearList1->trigger();
  EXPECT_TRUE(b.BulkTextLines().isEmpty());
}

TEST(ReplacementListForm, ReadsListFilesAndSaysHowManyLinesFoundNoRow) {
  Board b;
  ScopedScriptedDialogs shown;
  const QString path = b.folder.filePath(QStringLiteral("list.txt"));
  // The prefix is accepted in small letters and with blanks before it, and the three items are
  // trimmed. The second and third lines have no prefix and take up no row.
  QStringList lines{QStringLiteral("  &h& low\" LOW\"1\"  "), QStringLiteral("no prefix"), QString(),
                    QStringLiteral("&H&  spaced \" out \" 2 \"")};
  // With the two good lines above this makes 122 rows for a grid of 120. Rows 3 to 120 take n0 to
  // n117, so n118 and n119 are the two lines reported as left over.
  for (int i = 0; i < 120; ++i) lines.append(QStringLiteral("&H& n%1\" m\"\"").arg(i));
  QString reason;
  ASSERT_TRUE(SaveReplacementList(path, lines, reason)) << reason.toStdString();
  TFhyoukei2 form(b);
  shown->files = {path};
  form.Open1->trigger();
  EXPECT_EQ(form.HozonName, path);
  const TCtrlGrid& g = *form.CtrlGrid1;
  EXPECT_EQ(QStringList({g.Cells(1, 1), g.Cells(2, 1), g.Cells(3, 1)}), (QStringList{"low", "LOW", "1"}));
  EXPECT_EQ(QStringList({g.Cells(1, 2), g.Cells(2, 2), g.Cells(3, 2)}), (QStringList{"spaced", "out", "2"}));
  EXPECT_EQ(g.Cells(1, 120), QStringLiteral("n117"));
  EXPECT_EQ(g.Cells(0, 120), QStringLiteral("120"));
  ASSERT_FALSE(shown->shown.isEmpty());
  EXPECT_TRUE(shown->shown.last().contains(QStringLiteral("残りの2行"))) << shown->shown.last().toStdString();
}

// A row is saved if its first column holds anything, even a single blank as in row 3. Row 2 has
// only a replacement and is skipped.
TEST(ReplacementListForm, SavingSkipsRowsWithoutSearchedTextAndAsksForANameFirst) {
  Board b;
  ScopedScriptedDialogs shown;
  TFhyoukei2 form(b);
  form.CtrlGrid1->SetCells(1, 1, QStringLiteral("a"));
  form.CtrlGrid1->SetCells(3, 1, QStringLiteral("0　"));
  form.CtrlGrid1->SetCells(2, 2, QStringLiteral("orphan"));
  form.CtrlGrid1->SetCells(1, 3, QStringLiteral(" "));
  const QString path = b.folder.filePath(QStringLiteral("saved"));
  shown->files = {path};
  form.Save1->trigger();
  // The name was given without an extension, and the form adds it before saving and remembers the
  // full name.
  EXPECT_EQ(form.HozonName, path + QStringLiteral(".txt"));
  QStringList read;
  QString reason;
  ASSERT_TRUE(LoadReplacementList(form.HozonName, read, reason));
  // Unlike registering, saving keeps an empty base point empty: the second line ends in two quotes
  // and not in a 0.
  EXPECT_EQ(read, (QStringList{QStringLiteral("&H& a\" \"0　\""), QStringLiteral("&H&  \" \"\"")}));
  // The next save goes to the same file without asking.
  form.CtrlGrid1->SetCells(1, 3, QString());
  // Only one file answer was supplied, and it is used up. Reading the file again and finding one
  // line shows that this save replaced the content instead of appending.
  form.Save1->trigger();
  ASSERT_TRUE(LoadReplacementList(form.HozonName, read, reason));
  EXPECT_EQ(read.size(), 1);
}

TEST(ReplacementListForm, CommaTextsRoundTrip) {
  // The items that could break the format: a comma, quotes inside the text, a leading blank, and a
  // row of empty items that must come back as four items and not as none.
  const QList<QStringList> rows{{" 1", "a,b", "say \"hi\"", ""}, {"12", "plain", "x", "0　"}, {"", "", "", ""}};
  for (const QStringList& r : rows) EXPECT_EQ(CommaItems(CommaText(r)), r) << CommaText(r).toStdString();
}

TEST(TextOutlineForm, DefaultMetricsAndAdvances) {
  const GdiFont f = OutlineFont(QStringLiteral("ＭＳ ゴシック"), 40, 40, 30, false, false);
  // The height is 40 x 30 / 10 = 120, negative as a character height, and the width is half of
  // what the same rule would give: 40 x 30 / 20 = 60.
  EXPECT_EQ(f.height, -120);
  EXPECT_EQ(f.width, 60);
  EXPECT_EQ(f.weight, 100);
  // Fractions are cut off: 55 x 15 / 10 = 82.5 gives 82, and 45 x 15 / 20 = 33.75 gives 33.
  EXPECT_EQ(OutlineFont(QString(), 45, 55, 15, true, true).height, -82);
  EXPECT_EQ(OutlineFont(QString(), 45, 55, 15, true, true).width, 33);
  EXPECT_EQ(OutlineFont(QString(), 45, 55, 15, true, true).weight, 900);
  struct Case {
    char32_t c;
    bool vertical;
    double x, y;
  } cases[] = {{U'あ', false, 4.5, 0}, {U'A', false, 2.5, 0}, {U'ｱ', false, 2.5, 0},
               {U'\U00020BB7', false, 4.5, 0}, {U'A', true, 0, 4.5}, {U'あ', true, 0, 4.5}};
  for (const Case& c : cases) {
    // Sizes are in tenths of a millimetre and the advance in millimetres. A full-width character
    // moves on by 4 + 0.5, a half-width one by 2 + 0.5, and in vertical text both move by the full
    // height. U+20BB7, which takes two UTF-16 units, counts as one full-width character.
    const OutlineAdvance a = OutlineStep(c.c, 40, 40, 5, c.vertical);
    EXPECT_DOUBLE_EQ(a.x, c.x) << uint32_t(c.c);
    EXPECT_DOUBLE_EQ(a.y, c.y) << uint32_t(c.c);
  }
}

TEST(TextOutlineForm, OpensWithTheDefaultsAndOutOfListPrecisionFallsBack) {
  Board b;
  {
    // The first form is closed before the settings file is written, so the one built below is the
    // first to see it.
    TFMozito1 form(*b.box, b);
    EXPECT_EQ(form.MHaba, 40);
    EXPECT_EQ(form.MTakasa, 40);
    EXPECT_EQ(form.MAki, 5);
    EXPECT_EQ(form.Mseido, 30);
    EXPECT_EQ(form.ComboBCalc1->currentText(), QStringLiteral("40,40"));
    EXPECT_EQ(form.Fontname, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(form.SpeedButton2->isChecked());
    EXPECT_TRUE(form.SpeedButton6->isChecked());
  }
  QFile ini(DialogSettingsFileName(b.ProgramFolder()));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The precision 40 is not in the list and the width is negative, so both fall back to their
  // defaults, but the text in the same section is still taken.
  ini.write("[outLine_set]\nSeido=40\nHaba=-3\nMozi=abc\n");
  ini.close();
  TFMozito1 form(*b.box, b);
  EXPECT_EQ(form.MseidoNo, TFMozito1::kDefaultPrecision);
  EXPECT_EQ(form.Mseido, 30);
  EXPECT_EQ(form.MHaba, 40);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("abc"));
}

TEST(TextOutlineForm, EmptyTextStaysOpenAndCancelLeavesTheBufferEmpty) {
  Board b;
  ScopedScriptedDialogs shown;
  int opened = 0;
  shown->onModal = [&](QDialog& d) {
    auto& form = dynamic_cast<TFMozito1&>(d);
    ++opened;
    form.Edit1->clear();
    Press(form.Button1);
    // A result of 0 means the dialog has not been closed: OK with an empty text is refused and the
    // form waits.
    EXPECT_EQ(form.result(), 0);
    EXPECT_FALSE(form.Yes_NO);
    // With a text in place, only the cancel can be the reason that the buffer stays empty.
    test::TypeText(form.Edit1, QStringLiteral("AB"));
    Press(form.Button2);
    return form.result();
  };
  Open o(b);
  TFrame29& p = *o.panel;
  Press(p.SpeedButton2);
  Press(p.SpeedButton3);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(b.store.FCopydata.empty());
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
}

// Checks the outlines by their bounding box instead of by single lines, because the exact strokes
// depend on the font that is installed.
TEST(TextOutlineForm, OkPutsTheOutlinesBelowTheOriginAndKeepsTheSettings) {
  Board b;
  ScopedScriptedDialogs shown;
  shown->onModal = [&](QDialog& d) {
    auto& form = dynamic_cast<TFMozito1&>(d);
    form.Edit1->setText(QStringLiteral("AB"));
    Press(form.SpeedButton7);  // vertical
    Press(form.Button1);
    return form.result();
  };
  Open o(b);
  TFrame29& p = *o.panel;
  Press(p.SpeedButton2);
  Press(p.SpeedButton3);
  ASSERT_FALSE(b.store.FCopydata.empty());
  // Start values beyond any coordinate expected here, so the first line replaces all four.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const Rdata& d : b.store.FCopydata) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_EQ(d.glp, b.box->FWriteGrupe_No());
    minX = std::min({minX, d.x1, d.x2}), maxX = std::max({maxX, d.x1, d.x2});
    minY = std::min({minY, d.y1, d.y2}), maxY = std::max({maxY, d.y1, d.y2});
  }
  // Two characters one above the other, 4.5 mm apart, within the width of one.
  EXPECT_GE(minX, -0.1);
  // A half-width letter is 2 mm wide, so 2.6 leaves some room but would not hold two letters side
  // by side.
  EXPECT_LT(maxX, 2.6);
  EXPECT_LE(maxY, 0.0);
  // The second letter begins 4.5 mm down, so the lowest point must lie below that and above two
  // full steps, 9 mm.
  EXPECT_LT(minY, -4.5);
  EXPECT_GT(minY, -9.0);
  EXPECT_EQ(settings().outlineText.Vertical(), 1);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  // A form built afterwards must show the text and direction of the last OK, which shows that they
  // were kept outside the closed form.
  TFMozito1 again(*b.box, b);
  EXPECT_EQ(again.Edit1->text(), QStringLiteral("AB"));
  EXPECT_TRUE(again.SpeedButton7->isChecked());
}

TEST(TextOutlineForm, CancellingThePlacingKeepsTheStepBeforeForUndo) {
  Board b;
  ScopedScriptedDialogs shown;
  shown->onModal = [&](QDialog& d) {
    auto& form = dynamic_cast<TFMozito1&>(d);
    form.Edit1->setText(QStringLiteral("ABC"));
    Press(form.Button1);
    return form.result();
  };
  Rdata line;
  line.ztyp = DrSen, line.typ = 1, line.col = 1;
  line.x1 = 0, line.y1 = 0, line.x2 = 50, line.y2 = 0;
  // The store is emptied first, so the added line is the step that Undo2 has to find.
  b.store.Dcls();
  b.store.data_add(line);  // the step before: one line
  const size_t drawn = b.store.Fdata.size();
  Open o(b);
  Press(o.panel->SpeedButton2);
  Press(o.panel->SpeedButton3);
  ASSERT_FALSE(b.store.FCopydata.empty());
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  b.box->All_Esc(true);  // cancelled before placing
  EXPECT_EQ(b.store.Fdata.size(), drawn);
  // If the cancelled placing had left a step of its own, this undo would use that one up and the
  // count would stay the same.
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), drawn - 1);  // the line drawn before is taken back
}

// The record has a fixed byte layout: a length byte, 40 bytes for the face name, then the style at
// 41 and the direction at 42.
TEST(OutlineTextRecord, NamedFieldsKeepTheStoredLayout) {
  OutlineTextSettingsRec r;
  EXPECT_EQ(r.FaceName(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(r.bytes[0], 13);  // six double-byte characters and a single-byte blank
  r.set_Style(11);
  r.set_Vertical(1);
  EXPECT_EQ(r.bytes[41], 11);
  EXPECT_EQ(r.bytes[42], 1);
  // Thirty double-byte characters need 60 bytes. The name is cut to 40 bytes, which is 20 whole
  // characters, and must not run into the style byte behind it.
  r.set_FaceName(QString(30, QChar(u'あ')));
  EXPECT_EQ(r.bytes[0], 40);
  EXPECT_EQ(r.FaceName(), QString(20, QChar(u'あ')));
  EXPECT_EQ(r.bytes[41], 11);
}

}  // namespace
}  // namespace kelvo
