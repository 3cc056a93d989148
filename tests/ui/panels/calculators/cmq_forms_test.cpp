// The C Mo Q forms driven through their buttons and grids: the result tables, an error that keeps
// the previous text, the type list's figure, the copy, the clearing and the "cmqkei" settings.
#include "ui/panels/calculators/cmq_forms.h"

#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Drives the two calculator forms as a user would, then checks the text they leave. The span and
// the TYPE, DATA1 and DATA2 cells go in, Button1 turns them into the lines of Memo1, Button4
// copies these to the clipboard and Button3 empties the form. TFcmqk1 also loads its fields from
// the "cmqkei" section when built and can write them back on closing, while TFcmq2 takes no
// settings file. Tests share no state: those that need a file make their own temporary folder, and
// dialogs and the clipboard are replaced for the length of a scope.
const QString kSection = QStringLiteral("cmqkei");

// The folder and its contents are deleted with this object. Tests declare it before the form, so
// that it is destroyed after the form that holds its path.
struct SettingsFolder {
  QTemporaryDir dir;
  QString file() const { return dir.filePath(QStringLiteral("K_List32.ini")); }
  // A failed ASSERT leaves only this function, so the calling test would carry on without the
  // file.
  void Write(const QString& text) const {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  // Parses the file anew at each call, so a later save is seen by calling it again.
  MemIniFile Read() const { return MemIniFile(file()); }
};

// Fills columns 1 to 3 (TYPE, DATA1, DATA2) directly, without the cell editor. Column 0 is left
// alone because it holds the "NO.n" titles.
void Row(TCtrlGrid* g, int row, const QString& type, const QString& d1, const QString& d2) {
  g->SetCells(1, row, type);
  g->SetCells(2, row, d1);
  g->SetCells(3, row, d2);
}

// An empty memo gives one empty string, not an empty list.
QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split(QLatin1Char('\n')); }

// Goes through a real mouse click, which a disabled button ignores. Tests that call ButtonNClick()
// directly skip that check.
void Press(QPushButton* b) { test::Click(b, b->rect().center()); }

// The form's span typed in the numeric edit box.
void TypeSpan(TFcmqk1& f, const QString& span) {
  // The old text is selected and deleted first, because typing alone could add to what the box
  // already holds.
  f.NValEdit1->setFocus();
  f.NValEdit1->selectAll();
  f.NValEdit1->del();
  test::TypeText(f.NValEdit1, span);
}

TEST(CmqForm, DesignLinesOfOneUniformLoad) {
  SettingsFolder s;
  // With false as the second argument the form reads the file but does not write it on closing.
  TFcmqk1 f(s.file(), false);
  f.show();
  EXPECT_FALSE(f.Button4->isEnabled());
  test::TypeText(f.Edit1, QStringLiteral("G1"));
  TypeSpan(f, QStringLiteral("6"));
  // DATA1 takes a formula: "2.5*2" is printed as 5.00.
  Row(f.CtrlGrid1, 1, QStringLiteral("1"), QStringLiteral("2.5*2"), QStringLiteral("2"));
  Press(f.Button1);
  const QStringList lines = Lines(f.Memo1);
  ASSERT_EQ(lines.size(), 11);
  // The mark is padded to 30 columns: two for "G1" and 28 spaces.
  EXPECT_EQ(lines[0], QStringLiteral("  符号[G1") + QString(28, QLatin1Char(' ')) + QStringLiteral("]    スパン=  6.00m"));
  // The load is 5 x 2 = 10 per metre over 6 m, so both C are 10 x 36 / 12 = 30, Mo is 10 x 36 / 8
  // = 45 and both Q are 10 x 6 / 2 = 30.
  EXPECT_EQ(lines[2], QStringLiteral("   1   5.00   2.00   30.00    30.00    45.00    30.00    30.00"));
  // With C = 30 and Mo = 45, 0.6C is 18 and Mo-0.35C is 45 - 10.5 = 34.5.
  EXPECT_EQ(lines[9], QStringLiteral("    0.6C  Mo-0.35C   18.00    18.00    34.50"));
  // Likewise 1.3C is 39 and Mo-0.65C is 45 - 19.5 = 25.5.
  EXPECT_EQ(lines[10], QStringLiteral("    1.3C  Mo-0.65C   39.00    39.00    25.50"));
  EXPECT_TRUE(f.Button4->isEnabled());
  // Calculating hands the focus back to the mark, ready for the next member.
  EXPECT_EQ(f.focusWidget(), f.Edit1);
}

TEST(CmqForm, UnusedEmptyDataIsPrintedAsTheFormulaFailureAndBlankTypesAsZero) {
  SettingsFolder s;
  TFcmqk1 f(s.file(), false);
  TypeSpan(f, QStringLiteral("4"));
  Row(f.CtrlGrid1, 1, QStringLiteral("3"), QStringLiteral("20"), QString());
  Row(f.CtrlGrid1, 2, QStringLiteral(" "), QStringLiteral("7"), QStringLiteral("7"));  // the blank item
  Row(f.CtrlGrid1, 3, QString(), QStringLiteral("9"), QString());
  f.Button1Click();
  const QStringList lines = Lines(f.Memo1);
  ASSERT_EQ(lines.size(), 11);
  // Type 3 uses P alone: C = 20 x 4 / 8 = 10, Mo = 20 x 4 / 4 = 20 and Q = 10. The empty DATA2
  // shows as 999999999.00 but does not enter the results.
  EXPECT_EQ(lines[2], QStringLiteral("   3  20.00 999999999.00   10.00    10.00    20.00    10.00    10.00"));
  const QString zero = QStringLiteral("   0   0.00   0.00    0.00     0.00     0.00     0.00     0.00");
  // The 7s and the 9 typed beside a blank or empty type are not printed; the whole row becomes
  // zero.
  EXPECT_EQ(lines[3], zero);
  EXPECT_EQ(lines[4], zero);
}

TEST(CmqForm, ErrorsKeepThePreviousText) {
  SettingsFolder s;
  // A TYPE cell that is no integer can come only from the file; it errs at "計算", not on opening.
  s.Write(QStringLiteral("[cmqkei]\nL=6\nkazyu1=NO.1,1,5,2\nkazyu2=NO.2,x,1,1\n"));
  // Stands before the form so that a message raised while opening would be caught too.
  ScopedScriptedDialogs shown;
  TFcmqk1 f(s.file(), false);
  EXPECT_TRUE(shown->shown.isEmpty());
  f.Memo1->setPlainText(QStringLiteral("before"));
  f.Button1Click();
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(shown->shown[0].contains(QLatin1Char('x')));
  EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("before"));
  // A failed calculation does not enable the copy either.
  EXPECT_FALSE(f.Button4->isEnabled());
  // An empty span is 0; a type 2 row then divides by it.
  Row(f.CtrlGrid1, 2, QString(), QString(), QString());
  f.Button1Click();
  EXPECT_TRUE(Lines(f.Memo1).value(0).endsWith(QStringLiteral("スパン=  6.00m")));
  const QString shownBefore = f.Memo1->toPlainText();
  f.NValEdit1->setText(QString());
  Row(f.CtrlGrid1, 2, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("2"));
  f.Button1Click();
  EXPECT_EQ(shown->shown.size(), 2);
  // The division error comes before the memo is replaced, so the 6.00m result stays.
  EXPECT_EQ(f.Memo1->toPlainText(), shownBefore);
  // Without the type 2 row the empty span computes as 0.
  Row(f.CtrlGrid1, 2, QString(), QString(), QString());
  f.Button1Click();
  EXPECT_EQ(shown->shown.size(), 2);
  EXPECT_TRUE(Lines(f.Memo1).value(0).endsWith(QStringLiteral("スパン=  0.00m")));
}

TEST(CmqForm, CopyPutsTheLinesWithCrLfAndClearDisablesIt) {
  SettingsFolder s;
  ScopedMemoryClipboard clip;
  TFcmqk1 f(s.file(), false);
  f.show();
  test::TypeText(f.Edit1, QStringLiteral("B2"));
  TypeSpan(f, QStringLiteral("6"));
  Row(f.CtrlGrid1, 1, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"));
  Press(f.Button1);
  Press(f.Button4);
  const QString copied = clip->text().value_or(QString());
  EXPECT_EQ(copied, Lines(f.Memo1).join(QStringLiteral("\r\n")));
  // Eleven lines are joined by ten separators, with none after the last.
  EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 10);
  Press(f.Button3);
  EXPECT_FALSE(f.Button4->isEnabled());
  EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
  // Clearing writes "0" in the span instead of leaving it empty.
  EXPECT_EQ(f.NValEdit1->text(), QStringLiteral("0"));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("B2"));  // the mark stays, selected
  EXPECT_EQ(f.Edit1->selectedText(), QStringLiteral("B2"));
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(f.CtrlGrid1->Cells(c, 1).isEmpty());
  EXPECT_EQ(f.CtrlGrid1->Cells(0, 1), QStringLiteral("NO.1"));
  // Nothing to copy: the clipboard keeps what it held.
  clip->setText(QStringLiteral("kept"));
  // Called directly, since a click on the disabled button would never reach the handler.
  f.Button4Click();
  EXPECT_EQ(clip->text(), QStringLiteral("kept"));
}

TEST(CmqForm, FirstStartAndTheSettingsOfEveryClose) {
  SettingsFolder s;
  {
    TFcmqk1 f(s.file(), true);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.NValEdit1->text().isEmpty());
    const QStringList titles{QStringLiteral("-----"), QStringLiteral("NO.1"), QStringLiteral("NO.2"),
                             QStringLiteral("NO.3"), QStringLiteral("NO.4"), QStringLiteral("NO.5")};
    for (int r = 0; r <= 5; ++r) {
      EXPECT_EQ(f.CtrlGrid1->Cells(0, r), titles[r]);
      // The r > 0 condition skips the header row, where only the title is checked.
      for (int c = 1; c <= 3 && r > 0; ++c) {
        EXPECT_TRUE(f.CtrlGrid1->Cells(c, r).isEmpty());
      }
    }
    // The comma and quotes show that the mark is stored as plain text, not split like the grid
    // rows.
    f.Edit1->setText(QStringLiteral("G1, \"A\""));
    f.NValEdit1->setText(QStringLiteral("6.5"));
    Row(f.CtrlGrid1, 1, QStringLiteral("1"), QStringLiteral("2.5*2"), QStringLiteral("2"));
    // A space as type and a space inside DATA1 must both survive the comma-separated row, and " "
    // must not come back as an empty cell.
    Row(f.CtrlGrid1, 3, QStringLiteral(" "), QStringLiteral("a b"), QString());
    f.Button2Click();
  }
  const MemIniFile ini = s.Read();
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("fugo"), QString()), QStringLiteral("G1, \"A\""));
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("L"), QString()), QStringLiteral("6.5"));
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("kazyu1"), QString()), QStringLiteral("NO.1,1,2.5*2,2"));
  {
    TFcmqk1 f(s.file(), true);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("G1, \"A\""));
    EXPECT_EQ(f.NValEdit1->text(), QStringLiteral("6.5"));
    EXPECT_EQ(f.CtrlGrid1->Cells(2, 1), QStringLiteral("2.5*2"));
    EXPECT_EQ(f.CtrlGrid1->Cells(1, 3), QStringLiteral(" "));
    EXPECT_EQ(f.CtrlGrid1->Cells(2, 3), QStringLiteral("a b"));
    EXPECT_EQ(f.CtrlGrid1->Cells(0, 0), QStringLiteral("-----"));
    // The title bar's close saves as well, through a modal run.
    ScopedScriptedDialogs d;
    // Stands in for the user during the modal run: it changes the span, then closes by reject()
    // rather than Button2.
    d->onModal = [](QDialog& form) {
      auto& c = static_cast<TFcmqk1&>(form);
      c.NValEdit1->setText(QStringLiteral("7"));
      c.reject();
      return c.result();
    };
    dialogs().modal(f);
  }
  EXPECT_EQ(s.Read().ReadString(kSection, QStringLiteral("L"), QString()), QStringLiteral("7"));
}

TEST(CmqForm, ReadOnlyFolderAndLongRowsFromTheFile) {
  SettingsFolder s;
  const QString text = QStringLiteral("[cmqkei]\nfugo=X\nkazyu1=NO.1,3,20,1,extra,more\n[other]\nk=1\n");
  s.Write(text);
  {
    TFcmqk1 f(s.file(), false);
    EXPECT_EQ(f.CtrlGrid1->Cells(3, 1), QStringLiteral("1"));  // cut to four cells
    f.Edit1->setText(QStringLiteral("changed"));
    f.Button2Click();
  }
  QFile file(s.file());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The whole text is compared, so the surplus fields of kazyu1 and the [other] section must also
  // be untouched.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
}

TEST(CmqForm, TypeListChoosesTheFigure) {
  SettingsFolder s;
  TFcmqk1 f(s.file(), false);
  f.show();
  // Entering the grid registers the list over the TYPE column; a TYPE cell then shows it.
  f.CtrlGrid1->setFocus();
  f.CtrlGrid1Enter();
  f.CtrlGrid1->SetCurrentCell(1, 2);
  EXPECT_EQ(f.CtrlGrid1->ShownControl(), f.ComboBox1);
  f.ComboBox1->setCurrentIndex(3);
  // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the test
  // emits it.
  emit f.ComboBox1->activated(3);
  // Each call paints on a new image with a new log, so a later count holds no calls from an
  // earlier figure.
  auto record = [&] {
    QImage image(129, 129, QImage::Format_RGB32);
    DeviceContext dc(&image);
    std::vector<GdiCall> log;
    dc.StartRecording(&log, false);
    f.PaintBox1->PaintFigure(dc);
    return log;
  };
  std::vector<GdiCall> log = record();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].name, QStringLiteral("Rectangle"));
  EXPECT_EQ(log[0].brush.color, 0x00FFFFFFu);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const GdiCall& c) { return c.text == QStringLiteral("TYPE 4"); }));
  // The chosen item goes into the cell when the grid leaves it.
  f.CtrlGrid1->ControlHide();
  // Item 3 is type 4, as the list starts at type 1 with index 0.
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 2), QStringLiteral("4"));
  // Type 10 is item 7; the blank item leaves only the cleared box.
  f.ComboBox1->setCurrentIndex(7);
  emit f.ComboBox1->activated(7);
  EXPECT_EQ(f.PaintBox1->type, 10);
  f.ComboBox1->setCurrentIndex(10);
  emit f.ComboBox1->activated(10);
  log = record();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, QStringLiteral("Rectangle"));
}

TEST(CmqForm, EnterInTheMarkMovesOnWithoutTyping) {
  SettingsFolder s;
  TFcmqk1 f(s.file(), false);
  f.show();
  f.Edit1->setFocus();
  f.Edit1->setText(QStringLiteral("G1"));
  test::Enter(f.Edit1);
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("G1"));
  EXPECT_EQ(f.focusWidget(), f.NValEdit1);
}

TEST(CmqTableForm, MoAndQOfASpan) {
  TFcmq2 f;
  EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("5"));
  EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("[L1]"));
  test::TypeAndEnter(f.ComboCalc1, QStringLiteral("6"));
  Row(f.CtrlGrid1, 1, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"));
  Row(f.CtrlGrid1, 2, QStringLiteral("3"), QStringLiteral("2*5"), QString());
  // The trailing space makes this row print as zeros without an error, and it adds nothing to the
  // total.
  Row(f.CtrlGrid1, 3, QStringLiteral("3 "), QStringLiteral("10"), QString());  // no integer as it stands
  Row(f.CtrlGrid1, 4, QStringLiteral(" "), QStringLiteral("10"), QString());   // the blank item
  f.Button1Click();
  const QStringList expected{
      QStringLiteral("   スパン=  6.00m"),
      QStringLiteral("TYPE  DATA1  DATA2  Mo(kN･m)  QL(kN)   QR(kN)"),
      QStringLiteral("   1   5.00   2.00    45.00    30.00    30.00"),
      QStringLiteral("   3  10.00 999999999.00    15.00     5.00     5.00"),
      QStringLiteral("   0   0.00   0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00     0.00     0.00     0.00"),
      QStringLiteral("            *Total   60.00    35.00    35.00"),
  };
  // Row 2 is P = 10 over 6 m: Mo = 10 x 6 / 4 = 15 and Q = 5. With 45 and 30 from row 1 the totals
  // are 60 and 35.
  EXPECT_EQ(Lines(f.Memo1), expected);
  // The span mark is read by nothing.
  f.ComboBox2->setCurrentIndex(2);
  f.Button1Click();
  EXPECT_EQ(Lines(f.Memo1), expected);
  // An empty span is the formula failure value.
  f.ComboCalc1->setEditText(QString());
  Row(f.CtrlGrid1, 1, QString(), QString(), QString());
  f.Button1Click();
  EXPECT_EQ(Lines(f.Memo1).value(0), QStringLiteral("   スパン=999999999.00m"));
  f.Button3Click();
  EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("0"));
  EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(f.CtrlGrid1->Cells(2, 2).isEmpty());
  EXPECT_EQ(f.CtrlGrid1->Cells(0, 2), QStringLiteral("NO.2"));
}

TEST(CmqTableForm, ZeroSpanWithTypeTwoKeepsTheText) {
  ScopedScriptedDialogs shown;
  TFcmq2 f;
  f.Memo1->setPlainText(QStringLiteral("before"));
  f.ComboCalc1->setEditText(QStringLiteral("0"));
  Row(f.CtrlGrid1, 1, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("2"));
  f.Button1Click();
  // Type 2 divides by the span, so a zero span gives one message and no new text.
  EXPECT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("before"));
}

}  // namespace
}  // namespace kelvo
