// The tidy panel's two dialogs driven with real events: the alignment groups that exclude each
// other, the equal spacing and a pitch that is no number; the formula dialog's stored list, its
// register, the double click, the tick without an operation and a formula with a comment.
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/commands/text_board.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/shared_records.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/editing/formula_selection_dialog.h"
#include "ui/panels/text/text_alignment_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

void Press(QWidget* b) { test::Click(b, b->rect().center()); }
// A radio button is clicked on its indicator.
void Choose(QAbstractButton* b) { test::Click(b, QPoint(6, b->height() / 2)); }

// A copy of the five text alignment values of a CommandSettingsRec. The brace lists in the cases
// depend on this field order: {1, 3, 1, 0, 4.5} reads as axis 1, kind 3, spacing on, pitch axis 0
// and pitch 4.5.
struct Alignment {
  uint8_t axis, kind, on, pitchAxis;
  double pitch;
};

Alignment Of(const CommandSettingsRec& cs) {
  return {cs.TextAlignAxis, cs.TextAlignKind, cs.TextPitchOn, cs.TextPitchAxis, cs.TextPitch};
}

// Compares field by field so that a failure names the value that differs. The pitch can be
// compared exactly because 4.5, -1.5, 2 and 0 have exact binary forms.
void ExpectSame(const Alignment& a, const Alignment& b) {
  EXPECT_EQ(a.axis, b.axis);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.on, b.on);
  EXPECT_EQ(a.pitchAxis, b.pitchAxis);
  EXPECT_EQ(a.pitch, b.pitch);
}

TEST(TextAlignmentDialog, OkStoresWhatTheGroupsAndTheSpacingShow) {
  struct Case {
    const char* name;
    std::function<void(TFmozise1&)> act;
    Alignment expected;
  } cases[] = {
      {"right-aligned horizontal texts",
       [](TFmozise1& d) {
         // The number is the button's id in its group, and the same 3 comes back as the stored
         // kind.
         Choose(d.RadioGroup1->button(3));
         // A choice in the first group locks the second group and the second pitch direction, so
         // the pitch axis ends as 0. The vertical case mirrors this and ends as 1.
         EXPECT_FALSE(d.GroupBox2->isEnabled());
         EXPECT_FALSE(d.RadioButton2->isEnabled());
         EXPECT_TRUE(d.RadioButton1->isChecked());
       },
       {1, 3, 1, 0, 4.5}},
      {"top-aligned vertical texts",
       [](TFmozise1& d) {
         Choose(d.RadioGroup2->button(3));
         EXPECT_FALSE(d.GroupBox1->isEnabled());
         EXPECT_FALSE(d.RadioButton1->isEnabled());
       },
       {2, 3, 1, 1, 4.5}},
      {"no change in both groups", [](TFmozise1&) {}, {0, 0, 1, 0, 4.5}},
      {"equal spacing cancelled", [](TFmozise1& d) { Press(d.SpeedButton1); }, {0, 0, 0, 0, 0}},
      {"a negative pitch", [](TFmozise1& d) { d.ComboCalc1->setEditText(QStringLiteral("-1.5")); },
       {0, 0, 1, 0, -1.5}},
  };
  // Each case gets a fresh record with the spacing on at 4.5, so the expected values show what act
  // changed. Cancelling the spacing sets both the switch and the pitch to 0, while an empty act
  // keeps 1 and 4.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandSettingsRec cs;
    // Filled in before the dialog is built, because its controls already show these values when it
    // opens.
    cs.TextPitch = 4.5;
    cs.TextPitchOn = 1;
    TFmozise1 d(cs);
    d.show();
    EXPECT_TRUE(d.GroupBox1->isEnabled() && d.GroupBox2->isEnabled());
    EXPECT_EQ(d.RadioGroup1->checkedId(), 0);
    EXPECT_EQ(d.ComboCalc1->currentText(), QStringLiteral("4.5"));
    c.act(d);
    Press(d.Button1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ExpectSame(Of(cs), c.expected);
  }
}

TEST(TextAlignmentDialog, ReopensWithTheStoredChoice) {
  CommandSettingsRec cs;
  cs.TextAlignAxis = 2;
  cs.TextAlignKind = 4;
  cs.TextPitchAxis = 1;
  TFmozise1 d(cs);
  EXPECT_EQ(d.RadioGroup2->checkedId(), 4);
  EXPECT_FALSE(d.GroupBox1->isEnabled());
  EXPECT_TRUE(d.RadioButton2->isChecked());
  Press(d.Button2);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(cs.TextAlignKind, 4);
}

TEST(TextAlignmentDialog, APitchThatIsNoNumberChangesNothing) {
  ScopedScriptedDialogs scripted;
  CommandSettingsRec cs;
  cs.TextPitch = 2;
  cs.TextPitchOn = 1;
  // Taken as values before the dialog gets the record, so a later write to cs cannot change the
  // copy as well.
  const Alignment before = Of(cs);
  TFmozise1 d(cs);
  d.show();
  Choose(d.RadioGroup1->button(2));
  // With a comma in place of the decimal point the text is not a number. OK then shows one message
  // and stays open, and even the valid alignment chosen just before is not stored.
  d.ComboCalc1->setEditText(QStringLiteral("4,5"));
  Press(d.Button1);
  EXPECT_EQ(scripted->shown.size(), 1);
  EXPECT_NE(d.result(), QDialog::Accepted);
  ExpectSame(Of(cs), before);
}

// A folder of its own for every test, removed together with this struct. The ini file does not
// exist until Write or a dialog creates it.
struct Settings {
  QTemporaryDir folder;
  QString file() const { return folder.filePath(QStringLiteral("K_List32.ini")); }
  void Write(const QString& text) {
    MemIniFile ini;
    ini.SetText(text);
    // A failed assertion leaves Write but not the calling test, which goes on without the file.
    ASSERT_TRUE(ini.Save(file()));
  }
  // Loads the file afresh from disk, so the checks see what was really saved and not what a dialog
  // still holds.
  MemIniFile Read() const { return MemIniFile(file()); }
};

QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

TEST(FormulaSelectionDialog, StoredListWithAMissingKeyShowsAnEmptyLine) {
  Settings s;
  s.Write(QStringLiteral("[siki_list]\nTotal=3\ndata0=a*2\ndata2=a/2\n"));
  TFtani2 d(s.file(), true);
  // Total sets the number of rows. The missing data1 becomes an empty row instead of being
  // skipped, so data2 stays in row 2. A null QString compares equal to an empty one.
  EXPECT_EQ(Items(d.ListBox1), (QStringList{QStringLiteral("a*2"), QString(), QStringLiteral("a/2")}));
  EXPECT_FALSE(d.ComboBox5->isEnabled());
  EXPECT_EQ(d.mozi_han, 0);
  EXPECT_FALSE(d.Button4->isEnabled());
}

TEST(FormulaSelectionDialog, RegisterWithAnEmptyListLeavesNoOldKeys) {
  Settings s;
  s.Write(QStringLiteral("[siki_list]\nTotal=2\ndata0=a*2\ndata1=a/2\n"));
  TFtani2 d(s.file(), true);
  d.show();
  for (int i = 0; i < 2; ++i) {
    // Row 0 is clicked in both passes: once the first formula is deleted, the second one has moved
    // up into its place.
    test::Click(d.ListBox1->viewport(), d.ListBox1->visualItemRect(d.ListBox1->item(0)).center());
    Press(d.Button4);
  }
  EXPECT_EQ(d.ListBox1->count(), 0);
  Press(d.Button5);
  EXPECT_TRUE(d.isVisible());
  const MemIniFile ini = s.Read();
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("siki_list"), QStringLiteral("Total"), -1), 0);
  // Only Total may be left. The data0 and data1 written at the start would survive if the section
  // were merely updated.
  EXPECT_EQ(ini.ReadSection(QStringLiteral("siki_list")), QStringList{QStringLiteral("Total")});
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("siki_set"), QStringLiteral("keta_su"), -1), 0);
}

TEST(FormulaSelectionDialog, DoubleClickOnAStoredFormulaClosesAsOk) {
  Settings s;
  s.Write(QStringLiteral("[siki_list]\nTotal=2\ndata0=a*2\ndata1=a*3 # three\n"));
  TFtani2 d(s.file(), true);
  d.show();
  QListWidget* list = d.ListBox1;
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QWidget* v = list->viewport();
  test::Mouse(v, QEvent::MouseButtonPress, at);
  test::Mouse(v, QEvent::MouseButtonRelease, at);
  // A single click just copies the formula into the edit box, comment included. The second press
  // of a double click arrives as MouseButtonDblClick, and that is what accepts the dialog and
  // saves the formula.
  EXPECT_FALSE(d.ok_Han);
  EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("a*3 # three"));
  test::Mouse(v, QEvent::MouseButtonDblClick, at);
  test::Mouse(v, QEvent::MouseButtonRelease, at);
  EXPECT_TRUE(d.ok_Han);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.keisansiki, QStringLiteral("a*3 # three"));
  EXPECT_EQ(s.Read().ReadString(QStringLiteral("siki_set"), QStringLiteral("siki"), QString()),
            QStringLiteral("a*3 # three"));
}

TEST(FormulaSelectionDialog, TickWithoutAnOperationSwapsTheString) {
  Settings s;
  TFtani2 d(s.file(), false);
  d.show();
  Press(d.CheckBox1);
  EXPECT_TRUE(d.ComboBox5->isEnabled());
  Press(d.Button1);
  EXPECT_TRUE(d.ok_Han);
  // The tick alone is enough for 1, although nothing was picked in ComboBox5.
  EXPECT_EQ(d.mozi_han, 1);
  // Not writable: nothing is written.
  EXPECT_FALSE(QFileInfo::exists(s.file()));
}

TEST(FormulaSelectionDialog, ChosenFormulaWithACommentDoublesAThousandsNumber) {
  Settings s;
  TFtani2 d(s.file(), true);
  d.SetSettings(2, 0, 0, QString(), 0);
  d.ComboBox1->setEditText(QStringLiteral("a*2 # comment"));
  d.ComboBox2->setCurrentIndex(1);
  d.ComboBox3->setCurrentIndex(2);
  Press(d.Button1);
  ASSERT_TRUE(d.ok_Han);
  test::TextBoard b;
  b.OneLine();
  b.SelectedText(QStringLiteral("1,234.5"), 10, 10);
  // Hands over the fields the dialog filled on OK. The thousands comma is dropped for the
  // calculation and the comment is ignored: 1234.5 * 2 = 2469, written back with a comma and one
  // decimal as "2,469.0".
  HankZenSeiri(*b.box, 7, d.ketano, d.kiritype, d.keisansiki, d.mkiten, d.mozi_han);
  EXPECT_EQ(b.store.FStrList.at(b.store.Fdata.back().s), QStringLiteral("2,469.0"));
}

TEST(FormulaSelectionDialog, ListFilesLoadAndSaveThroughTheFileDialog) {
  ScopedScriptedDialogs scripted;
  Settings s;
  TFtani2 d(s.file(), true);
  d.ListBox1->addItems({QStringLiteral("a*2"), QStringLiteral("a/(0.3025*2)       # 帖→㎡")});
  const QString saved = s.folder.filePath(QStringLiteral("list"));
  scripted->files = {saved};
  Press(d.SpeedButton2);
  EXPECT_TRUE(QFileInfo::exists(saved + QStringLiteral(".txt")));
  // Emptied so that the rows compared below can come only from the saved file. Their inner spaces
  // and non-ASCII characters have to survive the round trip.
  d.ListBox1->clear();
  scripted->files = {saved + QStringLiteral(".txt")};
  Press(d.SpeedButton1);
  EXPECT_EQ(Items(d.ListBox1), (QStringList{QStringLiteral("a*2"), QStringLiteral("a/(0.3025*2)       # 帖→㎡")}));
  // A file that cannot be read empties the list and says why.
  scripted->files = {s.folder.filePath(QStringLiteral("missing.txt"))};
  // The earlier dialogs have already added entries, so the count is taken here and the check looks
  // at the growth.
  const qsizetype shown = scripted->shown.size();
  Press(d.SpeedButton1);
  EXPECT_EQ(d.ListBox1->count(), 0);
  // The file dialog's caption, then the reason.
  ASSERT_EQ(scripted->shown.size(), shown + 2);
  EXPECT_NE(scripted->shown.last(), QStringLiteral("ファイルを開く"));
}

}  // namespace
}  // namespace kelvo
