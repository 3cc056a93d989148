// The steel beam and steel stud calculators driven through their buttons, grids and dialogs:
// results and report, the buckling length default, cantilever types, SN400, stepping past the
// last size, the shortened mark, the kept settings and the limits dialogs' partial reads.
#include "ui/panels/calculators/steel_beam_form.h"
#include "ui/panels/calculators/steel_stud_form.h"

#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Folder {
  QTemporaryDir dir;
  CalculatorSettingsFile file(bool writable = true) const {
    return {DialogSettingsFileName(dir.path()), writable};
  }
  bool Saved() const { return QFile::exists(DialogSettingsFileName(dir.path())); }
  MemIniFile Read() const { return MemIniFile(DialogSettingsFileName(dir.path())); }
  void Write(const QByteArray& text) const {
    QFile f(DialogSettingsFileName(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
};

QStringList Report(const QPlainTextEdit* memo) { return memo->toPlainText().split(QLatin1Char('\n')); }

void Load(TCtrlGrid* g, int row, const QString& type, const QString& d1, const QString& d2) {
  g->SetCells(1, row, type);
  g->SetCells(2, row, d1);
  g->SetCells(3, row, d2);
}

void EnterB1(TFtetu1& f) {
  f.Edit1->setText(QStringLiteral("B1"));
  f.Edit2->setText(QStringLiteral("6"));
  Load(f.StringGrid1, 1, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"));
}

// Every text of the load diagram, the captions with their units included, lies whole inside the
// diagram's box, for every load type of the list.
TEST(SteelBeamForm, TheLoadDiagramsCaptionsFitTheBox) {
  ScopedSettings own;
  Folder folder;
  TFtetu1 f(folder.file());
  const QSize box = f.PaintBox1->size();
  for (int item = 0; item < 10; ++item) {
    SCOPED_TRACE(item);
    f.ComboBox2->setCurrentIndex(item);
    QImage image(box, QImage::Format_RGB32);
    DeviceContext dc(&image);
    dc.font.face = f.PaintBox1->font().family();
    dc.font.height = -12;
    std::vector<GdiCall> log;
    dc.StartRecording(&log);
    f.PaintBox1->paint(dc);
    int texts = 0;
    for (const GdiCall& c : log) {
      if (c.name != QLatin1String("TextOut")) continue;
      ++texts;
      const QSize extent = dc.TextExtent(c.text);
      EXPECT_GE(c.args[0], 0) << c.text.toStdString();
      EXPECT_LE(c.args[0] + extent.width(), box.width()) << c.text.toStdString();
      EXPECT_LE(c.args[1] + extent.height(), box.height()) << c.text.toStdString();
    }
    EXPECT_GE(texts, 4);
  }
}

TEST(SteelBeamForm, CalculatesStepsUpAndReachesTheEnd) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  TFtetu1 f(folder.file());
  EXPECT_FALSE(f.BitBtn5->isEnabled());
  EXPECT_FALSE(f.Button3->isEnabled());
  EnterB1(f);
  f.BitBtn1->click();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_TRUE(f.BitBtn5->isEnabled());
  EXPECT_TRUE(f.Button3->isEnabled());
  // The boxes show the numbers as read; an empty buckling length is the span.
  EXPECT_EQ(f.Edit2->text(), QStringLiteral(" 6.000"));
  EXPECT_EQ(f.Edit3->text(), QStringLiteral(" 6.000"));
  EXPECT_EQ(f.StringGrid1->Cells(2, 1), QStringLiteral(" 5.000"));
  EXPECT_EQ(f.Label10->text(), QStringLiteral("応力計算結果\nM=45.00  QL=30.00  QR=30.00 \nσ*EI=1.7E+008"));
  const QString first = f.MyData.Member;
  EXPECT_TRUE(f.Label7->text().startsWith(QStringLiteral("使用部材  ") + first));
  QStringList lines = Report(f.memo1);
  ASSERT_EQ(lines.size(), 20);
  EXPECT_TRUE(lines[1].contains(QStringLiteral("Lb=6.00")));
  EXPECT_TRUE(lines[19].endsWith(QStringLiteral("∴OK ")));

  {
    ScopedMemoryClipboard board;
    f.Button3->click();  // 結果コピー: the report with Windows line ends
    const QString copied = clipboard().text().value_or(QString());
    EXPECT_TRUE(copied.startsWith(QStringLiteral(" 符号【B1")));
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 19);
  }

  f.BitBtn5->click();
  EXPECT_NE(f.MyData.Member, first);
  EXPECT_EQ(Report(f.memo1)[13].trimmed(), QStringLiteral("●使用部材:") + f.MyData.Member.trimmed());
  for (int i = 0; i < 25; ++i) f.BitBtn5->click();
  EXPECT_EQ(f.MyData.Member, QStringLiteral("断面がもう有りません！"));
  lines = Report(f.memo1);
  EXPECT_TRUE(lines[17].endsWith(QStringLiteral("∴NG ")));
  EXPECT_TRUE(lines[19].endsWith(QStringLiteral("∴NG ")));
  EXPECT_TRUE(shown->shown.isEmpty());

  // A change of series disables the step.
  f.RadioGroup1->group->button(1)->click();
  EXPECT_FALSE(f.BitBtn5->isEnabled());
}

TEST(SteelBeamForm, RefusalsKeepWhatWasShown) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  TFtetu1 f(folder.file());
  f.BitBtn1->click();  // empty span
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("データーの未入力部分があります。"));
  EXPECT_FALSE(f.BitBtn5->isEnabled());

  EnterB1(f);
  f.BitBtn1->click();
  const QString report = f.memo1->toPlainText();
  f.Edit2->setText(QStringLiteral("abc"));  // no number: read as 0, refused
  f.BitBtn1->click();
  EXPECT_EQ(shown->shown.size(), 2);
  EXPECT_EQ(shown->shown[1], QStringLiteral("データーの未入力部分があります。"));
  EXPECT_EQ(f.memo1->toPlainText(), report);
  // After the stopped calculation the step has no series: the no-section state, no crash.
  f.BitBtn5->click();
  EXPECT_EQ(f.MyData.Member, QStringLiteral("断面がもう有りません！"));

  // No load at all: the deflection is 0.
  f.Button4->click();
  f.Edit2->setText(QStringLiteral("5"));
  f.BitBtn1->click();
  EXPECT_EQ(shown->shown.last(), QStringLiteral("データーの未入力部分があります。"));
  EXPECT_TRUE(f.Label7->text().isEmpty());
}

TEST(SteelBeamForm, CantileverTypesSetTheSupportAndSn400ComputesAsSs400) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  TFtetu1 f(folder.file());
  f.show();
  EnterB1(f);
  f.BitBtn1->click();
  ASSERT_TRUE(f.BitBtn5->isEnabled());
  f.ComboBox2->setCurrentIndex(8);  // "11"
  f.ComboBox2Change();
  EXPECT_EQ(f.RadioGroup3->ItemIndex(), 1);
  EXPECT_FALSE(f.BitBtn5->isEnabled());
  // Every repaint sets it again.
  f.RadioGroup3->group->button(0)->click();
  EXPECT_EQ(f.RadioGroup3->ItemIndex(), 0);
  const int before = f.PaintBox1->paintCount;
  f.PaintBox1->grab();
  EXPECT_GT(f.PaintBox1->paintCount, before);
  EXPECT_EQ(f.RadioGroup3->ItemIndex(), 1);

  f.ComboBox2->setCurrentIndex(0);
  f.RadioGroup3->SetItemIndex(0);
  f.BitBtn1->click();
  const DataCmq ss400 = f.MyData;
  f.ComboBox1->setCurrentIndex(4);
  f.ComboBox1Change();
  f.BitBtn1->click();
  EXPECT_EQ(f.MyData.Member, ss400.Member);
  EXPECT_EQ(f.MyData.M_keka, ss400.M_keka);
  EXPECT_TRUE(Report(f.memo1)[1].startsWith(QStringLiteral(" 鋼材:SN400")));
}

TEST(SteelBeamForm, ShortenedMarkAndKeptSettings) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  const QString longMark(25, QChar(0x3042));
  {
    TFtetu1 f(folder.file());
    EnterB1(f);
    f.Edit1->setText(longMark);
    f.reject();  // the title bar: nothing saved
  }
  EXPECT_FALSE(folder.Saved());
  {
    TFtetu1 f(folder.file(false));  // a folder that cannot be written
    EnterB1(f);
    f.BitBtn1->click();
    f.Button1->click();
  }
  EXPECT_FALSE(folder.Saved());
  {
    TFtetu1 f(folder.file());
    EnterB1(f);
    f.Button1->click();  // no calculation yet: not saved
  }
  EXPECT_FALSE(folder.Saved());
  {
    TFtetu1 f(folder.file());
    EnterB1(f);
    f.Edit1->setText(longMark);
    f.RadioGroup1->SetItemIndex(2);
    f.BitBtn1->click();
    EXPECT_EQ(f.Edit1->text(), QString(12, QChar(0x3042)));
    f.Button1->click();
  }
  ASSERT_TRUE(folder.Saved());
  EXPECT_EQ(folder.Read().ReadInteger(QStringLiteral("Skobarikei"), QStringLiteral("H_Type"), -1), 2);
  TFtetu1 again(folder.file());
  EXPECT_EQ(again.Edit1->text(), QString(12, QChar(0x3042)));
  EXPECT_EQ(again.Edit2->text(), QStringLiteral("6.000"));  // the settings file keeps no leading blank
  EXPECT_EQ(again.RadioGroup1->ItemIndex(), 2);
  EXPECT_EQ(again.StringGrid1->Cells(1, 1), QStringLiteral("1"));
  EXPECT_EQ(again.StringGrid1->Cells(0, 1), QStringLiteral("NO.1"));
  EXPECT_EQ(again.StringGrid1->Cells(0, 0), QStringLiteral("-----"));
  // The row titles are read whole, not cut short by the first column.
  const QFontMetrics fm(again.StringGrid1->font());
  for (int r = 1; r <= 5; ++r)
    EXPECT_GT(again.StringGrid1->columnWidth(0), fm.horizontalAdvance(again.StringGrid1->Cells(0, r)) + 6) << r;
}

TEST(SteelBeamForm, StoredPositionsOutsideTheirListsTakeTheFirstItem) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  folder.Write("[Skobarikei]\r\nSL=4\r\nH_Type=7\r\nkou_Type=9\r\nSizi_Type=-2\r\nkazyu1=NO.1,x,1,2,extra,more\r\nL_tw1=0\r\nS_tw2=-3\r\nL_tw2=1.5\r\n");
  TFtetu1 f(folder.file());
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroup3->ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(f.kozai.Lft1, 15.6);
  // Limits of 0 or less take their defaults.
  const RhanteiTW& limits = own.get().drawingOptions.SteelBeamLimits;
  EXPECT_EQ(limits.tw1, 300);
  EXPECT_EQ(limits.kw2, 2);
  EXPECT_EQ(limits.tw2, 1.5);
  EXPECT_EQ(f.StringGrid1->Cells(1, 1), QStringLiteral("x"));
  // The type that is no integer is refused at the calculation.
  f.BitBtn1->click();
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(f.memo1->toPlainText().isEmpty());
}

TEST(SteelBeamForm, LimitsDialogReadsItsBoxesInOrder) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  TFtetu1 f(folder.file());
  struct Case {
    QStringList boxes;
    RhanteiTW expected;
  };
  const Case cases[] = {
      {{"400", "1.5", "x", "3"}, {400, 1.5, 250, 2, 250}},  // stops at the third box
      {{"350", "0", "200", "3"}, {350, 2, 250, 2, 250}},    // a limit of 0 is refused
      {{"360", "1.8", "200", "2.5"}, {360, 1.8, 200, 2.5, 250}},
  };
  for (const Case& c : cases) {
    own.get().drawingOptions.SteelBeamLimits = RhanteiTW{};
    bool stayedOpen = false;
    shown->onModal = [&](QDialog& d) {
      auto& dialog = dynamic_cast<TFtetu2&>(d);
      dialog.show();  // writes the limits into the boxes
      EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("300"));
      EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("250"));
      QLineEdit* boxes[] = {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4};
      for (int i = 0; i < 4; ++i) boxes[i]->setText(c.boxes[i]);
      dialog.OkButton->click();
      stayedOpen = dialog.result() != QDialog::Accepted;
      return dialog.result();
    };
    f.Button2Click();
    const RhanteiTW& got = own.get().drawingOptions.SteelBeamLimits;
    // The boxes are read through single precision.
    const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    EXPECT_EQ(got.tw1, single(c.expected.tw1));
    EXPECT_EQ(got.tw2, single(c.expected.tw2));
    EXPECT_EQ(got.kw1, single(c.expected.kw1));
    EXPECT_EQ(got.kw2, single(c.expected.kw2));
    EXPECT_EQ(stayedOpen, c.expected.kw2 == 2);
  }
  // The cantilever's limits go in for a cantilever.
  EnterB1(f);
  f.RadioGroup3->SetItemIndex(1);
  f.BitBtn1->click();
  EXPECT_EQ(f.tetu.Twamiseigen1, 2.5);  // exact in single precision
  EXPECT_EQ(f.tetu.Twamiseigen2, 200);
}

// ---- the stud

void EnterStud(TFShasira1& f) {
  f.Edit2->setText(QStringLiteral("3.5"));
  f.Edit4->setText(QStringLiteral("50"));
  Load(f.StringGrid1, 1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
}

TEST(SteelStudForm, LoadFigureShowsItsCaptionsWhole) {
  // The upright figure runs down to the meaning of DATA1 and DATA2; the box leaves room for them.
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  TFShasira1 f(folder.file());
  const QSize box = f.PaintBox1->size();
  QFont font(f.PaintBox1->font().family());
  font.setPixelSize(12);
  const QFontMetrics metrics(font);
  for (int index = 0; index <= 6; ++index) {
    f.ComboBox2->setCurrentIndex(index);
    QImage image(box, QImage::Format_RGB32);
    DeviceContext dc(&image);
    std::vector<GdiCall> log;
    dc.StartRecording(&log, false);
    f.PaintBox1->paint(dc);
    int texts = 0;
    for (const GdiCall& c : log) {
      if (c.name != QStringLiteral("TextOut")) continue;
      ++texts;
      EXPECT_GE(c.args[0], 0) << index << " " << c.text.toStdString();
      EXPECT_LE(c.args[0] + metrics.horizontalAdvance(c.text), box.width()) << index << " " << c.text.toStdString();
      EXPECT_LE(c.args[1] + 12, box.height()) << index << " " << c.text.toStdString();
    }
    EXPECT_GE(texts, 3) << index;
  }
}

TEST(SteelStudForm, SquarePipeAndItsControls) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  TFShasira1 f(folder.file());
  EXPECT_TRUE(f.Button3->isEnabled());
  EXPECT_FALSE(f.BitBtn5->isEnabled());
  EXPECT_EQ(f.StringGrid1->Cells(0, 1), QStringLiteral("NO.1"));
  EnterStud(f);
  f.RadioGroup1->SetItemIndex(3);
  f.BitBtn1->click();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_TRUE(f.MyData.Member.startsWith(QStringLiteral("□ -")));
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("3.500"));
  EXPECT_EQ(f.Edit6->text(), QStringLiteral("3.500"));
  EXPECT_EQ(f.StringGrid1->Cells(2, 2), QString());
  EXPECT_TRUE(f.Label7->text().startsWith(QStringLiteral("部材断面  □")));
  const QStringList lines = Report(f.Memo1);
  ASSERT_EQ(lines.size(), 22);
  EXPECT_TRUE(lines[21].endsWith(QStringLiteral("∴OK ")));
  EXPECT_TRUE(f.BitBtn5->isEnabled());
  f.ComboBox1->setCurrentIndex(2);
  f.ComboBox1Change();
  EXPECT_FALSE(f.BitBtn5->isEnabled());
  EXPECT_EQ(f.kozai.F1, 32.36);

  f.Edit3->setText(QStringLiteral("1m"));  // read strictly
  f.BitBtn1->click();
  EXPECT_EQ(shown->shown.size(), 1);
  f.Button1->click();
  EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(f.Edit2->text().isEmpty());
}

TEST(SteelStudForm, EveryCloseSavesAndTheLimitsDialogKeepsPartialReads) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  {
    TFShasira1 f(folder.file());
    EnterStud(f);
    shown->onModal = [&](QDialog& d) {
      auto& dialog = dynamic_cast<TFhasira2&>(d);
      dialog.show();
      EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("250"));
      dialog.Edit1->setText(QStringLiteral("200"));
      dialog.Edit2->setText(QStringLiteral("-1"));
      dialog.OkButton->click();
      EXPECT_NE(dialog.result(), QDialog::Accepted);
      return dialog.result();
    };
    f.Button2Click();
    EXPECT_EQ(own.get().drawingOptions.SteelStudLimits.tw1, 200);
    EXPECT_EQ(own.get().drawingOptions.SteelStudLimits.tw2, 2);
    f.reject();  // the title bar saves too
  }
  ASSERT_TRUE(folder.Saved());
  EXPECT_EQ(folder.Read().ReadFloat(QStringLiteral("SMahasirakei"), QStringLiteral("L_tw1"), 0), 200);
  EXPECT_EQ(folder.Read().ReadString(QStringLiteral("SMahasirakei"), QStringLiteral("SN"), {}), QStringLiteral("50"));
  own.get().drawingOptions.SteelStudLimits = RhanteiTW{};
  TFShasira1 again(folder.file());
  EXPECT_EQ(own.get().drawingOptions.SteelStudLimits.tw1, 200);
  EXPECT_EQ(again.Edit2->text(), QStringLiteral("3.5"));
}

TEST(SteelStudForm, NothingSavedInAFolderThatCannotBeWritten) {
  ScopedSettings own;
  ScopedScriptedDialogs shown;
  Folder folder;
  {
    TFShasira1 f(folder.file(false));
    EnterStud(f);
    f.BitBtn3->click();
  }
  EXPECT_FALSE(folder.Saved());
}

}  // namespace
}  // namespace kelvo
