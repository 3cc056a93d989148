// The RC beam form: defaults, refusals, the worked beam's table and report, the figure's layer
// switch and the kept settings.
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/dialog_settings_file.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/calculators/rc_beam_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace kelvo {
namespace {

const QStringList kWorked = {QStringLiteral("G1"), QStringLiteral("30"),  QStringLiteral("60"),
                             QStringLiteral("6"),  QStringLiteral("100"), QStringLiteral("50"),
                             QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100"),
                             QStringLiteral("80"), QStringLiteral("80"),  QStringLiteral("50")};

void Enter(TFrchari1& f, const QStringList& cells) {
  for (int r = 0; r < cells.size(); ++r) f.CtrlGrid1->SetCells(1, r, cells[r]);
}

TEST(RcBeamForm, FirstOpeningShowsTheDefaults) {
  QTemporaryDir dir;
  TFrchari1 f(dir.path(), true);
  for (int r = 0; r < 12; ++r) EXPECT_TRUE(f.CtrlGrid1->Cells(1, r).isEmpty());
  const QStringList defaults = {QStringLiteral("2: Fc-21"), QStringLiteral("1: 普通"), QStringLiteral("2"),
                                QStringLiteral("1: SD295"), QStringLiteral("1: SD295")};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(f.CtrlGrid3->Cells(1, r), defaults[r]);
  EXPECT_EQ(f._fc, 2);
  EXPECT_EQ(f._fcsyu, 1);
  EXPECT_EQ(f._syutetu, 1);
  EXPECT_EQ(f._sttetu, 1);
  EXPECT_FLOAT_EQ(f._Qwari, 2);
  EXPECT_EQ(f._eno, 0);
}

// Shown at its size, the form keeps the input values' column wide enough for a long value, and
// Enter on a selected value cell moves on to the next one instead of closing the form.
TEST(RcBeamForm, TheValueColumnIsWideAndEnterStaysInTheGrid) {
  QTemporaryDir dir;
  TFrchari1 f(dir.path(), true);
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  const int longValue = f.CtrlGrid1->fontMetrics().horizontalAdvance(QStringLiteral("-123456.789"));
  EXPECT_GE(f.CtrlGrid1->columnWidth(1), longValue);
  EXPECT_GE(f.CtrlGrid3->columnWidth(1), longValue);
  f.CtrlGrid1->setFocus();
  f.CtrlGrid1->setCurrentCell(2, 1);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(f.CtrlGrid1, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(f.CtrlGrid1, &release);
  EXPECT_EQ(f.CtrlGrid1->Row(), 3);  // from row 2 to the next
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.result(), 0);
}

TEST(RcBeamForm, WorkedBeamFillsTheTableAndTheReport) {
  QTemporaryDir dir;
  ScopedScriptedDialogs shown;
  TFrchari1 f(dir.path(), true);
  Enter(f, kWorked);
  f.Button1Click();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 6), QStringLiteral("5"));   // D19 top, left end
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 2), QStringLiteral("11"));  // D13 top, left end
  EXPECT_EQ(f.CtrlGrid2->Cells(2, 13), QStringLiteral("4"));  // D16 bottom, centre
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 19), QStringLiteral("173"));
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 20), QStringLiteral("250"));
  int filled = 0;
  for (int r : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18})
    for (int c = 1; c <= 3; ++c) filled += !f.CtrlGrid2->Cells(c, r).isEmpty();
  EXPECT_EQ(filled, 48);
  const QStringList report = f.Memo1->toPlainText().split(u'\n');
  ASSERT_EQ(report.size(), 28);
  EXPECT_TRUE(report[1].startsWith(QString(32, u' ') + QStringLiteral("BxD[ 30x 60]")));
  EXPECT_TRUE(report[25].endsWith(QStringLiteral("2-D10@173  (2-D13@250 )")));

  ScopedMemoryClipboard clip;
  f.Button3Click();
  EXPECT_EQ(clipboard().text(), f.Memo1->toPlainText());
}

TEST(RcBeamForm, TheDesignsWarningsAreShownAndTheTableFilled) {
  QTemporaryDir dir;
  ScopedScriptedDialogs shown;
  TFrchari1 f(dir.path(), true);
  QStringList cells = kWorked;
  // The right end's moment needs more than 2 % of bars and both shears more than 1.2 % of
  // stirrups. The moment is beyond the limit only at the right end: a section already beyond it
  // at the left end and the centre is not designed on to its shear.
  cells[6] = QStringLiteral("900");
  for (int r : {7, 8}) cells[r] = QStringLiteral("900");
  Enter(f, cells);
  f.Button1Click();
  EXPECT_EQ(shown->shown, (QStringList{QStringLiteral("ｐｔが２％を超えています！  断面を変更してください。"),
                                      QStringLiteral("ｐｗが１．２％をこえました！")}));
  EXPECT_EQ(shown->buttonSets, (QList<MsgButtons>{MsgButtons::Ok, MsgButtons::Ok}));
  EXPECT_FALSE(f.CtrlGrid2->Cells(1, 19).isEmpty());
  EXPECT_EQ(f.Memo1->toPlainText().split(u'\n').size(), 28);
}

TEST(RcBeamForm, AnEmptySectionCellChangesNothing) {
  QTemporaryDir dir;
  for (int row : {1, 2, 3}) {
    ScopedScriptedDialogs shown;
    TFrchari1 f(dir.path(), true);
    QStringList cells = kWorked;
    cells[row] = QString();
    Enter(f, cells);
    f.Button1Click();
    EXPECT_EQ(shown->shown, QStringList{QStringLiteral("断面に未入力個所があります。")});
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(f.CtrlGrid2->Cells(1, 6).isEmpty());
    // An empty report leaves the clipboard alone.
    ScopedMemoryClipboard clip;
    clipboard().setText(QStringLiteral("kept"));
    f.Button3Click();
    EXPECT_EQ(clipboard().text(), QStringLiteral("kept"));
  }
}

TEST(RcBeamForm, TheFigureSwitchesLayerBetweenRowsThreeAndFour) {
  QTemporaryDir dir;
  TFrchari1 f(dir.path(), true);
  f.CtrlGrid1->SetCurrentCell(1, 3);
  EXPECT_EQ(f._eno, 0);
  const int before = f.paintCount;
  f.CtrlGrid1->SetCurrentCell(1, 4);
  EXPECT_EQ(f._eno, 1);
  EXPECT_EQ(f.paintCount, before + 1);
  for (int r = 5; r <= 11; ++r) f.CtrlGrid1->SetCurrentCell(1, r);
  EXPECT_EQ(f.paintCount, before + 1);
  f.CtrlGrid1->SetCurrentCell(1, 0);
  EXPECT_EQ(f._eno, 0);
  EXPECT_EQ(f.paintCount, before + 2);
}

TEST(RcBeamForm, CloseSavesOnlyWhenWritableAndNotFromTheCloseBox) {
  QTemporaryDir dir;
  const QString file = DialogSettingsFileName(dir.path());
  {
    TFrchari1 f(dir.path(), true);
    Enter(f, kWorked);
    f.reject();  // the close box
  }
  const auto saved = [&] {
    QFile check(file);
    return check.open(QIODevice::ReadOnly) ? check.readAll() : QByteArray();
  };
  EXPECT_FALSE(saved().contains("G1"));
  {
    TFrchari1 f(dir.path(), false);
    Enter(f, kWorked);
    f.Button2Click();
  }
  EXPECT_FALSE(saved().contains("G1"));
  {
    TFrchari1 f(dir.path(), true);
    Enter(f, kWorked);
    f.CtrlGrid3->SetCells(1, 0, QStringLiteral("4: FC-27"));
    f.Button2Click();
  }
  TFrchari1 again(dir.path(), true);
  for (int r = 0; r < 12; ++r) EXPECT_EQ(again.CtrlGrid1->Cells(1, r), kWorked[r]);
  EXPECT_EQ(again._fc, 4);
  EXPECT_DOUBLE_EQ(again.haridata.b, 30);
}

TEST(RcBeamForm, ASettingsCellThatIsNoNumberStillOpens) {
  QTemporaryDir dir;
  QFile f(DialogSettingsFileName(dir.path()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[RCharikei]\r\nb=3O\r\nd=60\r\nalfa=x\r\nFc=9\r\n");
  f.close();
  ScopedScriptedDialogs shown;
  TFrchari1 form(dir.path(), true);
  EXPECT_EQ(form.CtrlGrid1->Cells(1, 1), QStringLiteral("3O"));
  EXPECT_EQ(form.haridata.b, 0);
  EXPECT_DOUBLE_EQ(form.haridata.d, 60);
  EXPECT_EQ(form._fc, 2);  // outside the list: the default
  Enter(form, kWorked);
  form.CtrlGrid1->SetCells(1, 1, QStringLiteral("3O"));
  form.Button1Click();
  EXPECT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
}

TEST(RcBeamForm, OpensModallyThroughTheDialogs) {
  QTemporaryDir dir;
  ScopedScriptedDialogs shown;
  QString title;
  shown->onModal = [&](QDialog& d) {
    title = d.windowTitle();
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(OpenRcBeamForm(nullptr, dir.path(), true), QDialog::Rejected);
  EXPECT_EQ(title, QStringLiteral("ＲＣ梁の断面算定"));
}

}  // namespace
}  // namespace kelvo
