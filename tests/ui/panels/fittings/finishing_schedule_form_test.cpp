// The finishing schedule form driven offscreen: stepping records, insert and delete at the last
// record, new data, the three ways of closing, the paper sizes, registering the page shown, a
// read-only program folder, the two outputs and the hand-over of the landed forms.
#include "ui/panels/fittings/finishing_schedule_form.h"

#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/command_board.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/common/panel_test_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Host : test::PanelTestHost {
  using PanelTestHost::PanelTestHost;
  QString folder;
  bool writable = true;
  QString ProgramFolder() const override { return folder; }
  bool ProgramFolderWritable() const override { return writable; }
  QString SettingsFilePath() const override { return folder + QStringLiteral("kelvo.ini"); }
};

struct Board : test::CommandBoard {
  ScopedScriptedDialogs scripted;
  QTemporaryDir dir;
  Host host{*box};
  Board() { host.folder = dir.path() + QLatin1Char('/'); }
  QString Working() const { return host.folder + QStringLiteral("siage.stc"); }
};

QPushButton* ButtonOf(QWidget& form, const QString& text) {
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

void Press(QWidget& form, const QString& text) {
  QPushButton* b = ButtonOf(form, text);
  test::Click(b, b->rect().center());
}

void Menu(QWidget& form, const QString& text) {
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == text) return a->trigger();
  ADD_FAILURE() << "no menu item " << text.toStdString();
}

// Types `text` into the box that shows line `line` of field `field`.
void Type(TFsiage1& f, int field, int line, const QString& text) {
  int index = 0;
  for (int k = 0; k < field; ++k) index += kSiageFields[static_cast<size_t>(k)].lines;
  f.Boxes[static_cast<size_t>(index + line)]->setEditText(text);
}

TEST(FinishingScheduleForm, SteppingStoresTheBoxesAndShowsThemAgain) {
  Board b;
  TFsiage1 f(b.host);
  f.UpDown1->setValue(3);
  Type(f, 1, 0, QStringLiteral("事務室"));
  Type(f, 3, 2, QStringLiteral("三行目"));
  f.UpDown1->setValue(4);
  EXPECT_EQ(f.Siagedata()[3].Situmei[0], QStringLiteral("事務室"));
  EXPECT_EQ(f.Siagedata()[3].retukazu, 1);
  EXPECT_EQ(f.Boxes[1]->currentText(), QString());
  f.UpDown1->setValue(3);
  EXPECT_EQ(f.Boxes[1]->currentText(), QStringLiteral("事務室"));
  EXPECT_EQ(f.Label1->text(), QStringLiteral("3"));
}

TEST(FinishingScheduleForm, InsertAndDeleteMoveRecordsAndAtTheLastOnlyEmpty) {
  Board b;
  TFsiage1 f(b.host);
  for (int i : {2, 3, 49}) {
    f.UpDown1->setValue(i);
    Type(f, 1, 0, QStringLiteral("R%1").arg(i));
  }
  f.UpDown1->setValue(2);
  Press(f, QStringLiteral("ﾚｺ-ﾄﾞ挿入"));
  EXPECT_EQ(f.Maeposition(), 3);
  EXPECT_EQ(f.Siagedata()[2].Situmei[0], QStringLiteral("R2"));
  EXPECT_EQ(f.Siagedata()[3], Rsiage{});
  EXPECT_EQ(f.Siagedata()[4].Situmei[0], QStringLiteral("R3"));
  EXPECT_EQ(f.Siagedata()[49].Situmei[0], QString());  // the old last record is lost
  Press(f, QStringLiteral("表示ﾚｺ-ﾄﾞ削除"));
  EXPECT_EQ(f.Siagedata()[3].Situmei[0], QStringLiteral("R3"));
  EXPECT_EQ(f.Boxes[1]->currentText(), QStringLiteral("R3"));

  f.UpDown1->setValue(49);
  Type(f, 1, 0, QStringLiteral("last"));
  f.UpDown1->setValue(48);
  f.UpDown1->setValue(49);
  Press(f, QStringLiteral("ﾚｺ-ﾄﾞ挿入"));
  EXPECT_EQ(f.Maeposition(), 49);
  EXPECT_EQ(f.Boxes[1]->currentText(), QString());
  EXPECT_EQ(f.Siagedata()[49].Situmei[0], QStringLiteral("last"));  // only the boxes emptied
  Press(f, QStringLiteral("表示ﾚｺ-ﾄﾞ削除"));
  EXPECT_EQ(f.Siagedata()[49], Rsiage{});
}

TEST(FinishingScheduleForm, NewDataAsksAndKeepsHeldRecordAndNumber) {
  Board b;
  TFsiage1 f(b.host);
  f.UpDown1->setValue(5);
  Type(f, 1, 0, QStringLiteral("室"));
  Press(f, QStringLiteral("表示ﾚｺ-ﾄﾞ保持"));
  f.UpDown1->setValue(6);
  b.scripted->answers = {MsgAnswer::Cancel};
  Menu(f, QStringLiteral("新規作成(&N)"));
  EXPECT_EQ(b.scripted->shown.value(0), QStringLiteral("現在の入力デ－タ－がが破棄されますがよろしいですか？"));
  EXPECT_EQ(b.scripted->buttonSets.value(0), MsgButtons::YesCancel);
  EXPECT_EQ(f.Siagedata()[5].Situmei[0], QStringLiteral("室"));
  b.scripted->answers = {MsgAnswer::Yes};
  Menu(f, QStringLiteral("新規作成(&N)"));
  EXPECT_EQ(f.Siagedata()[5], Rsiage{});
  EXPECT_EQ(f.Maeposition(), 6);
  EXPECT_EQ(f.Stockdata().Situmei[0], QStringLiteral("室"));
  Press(f, QStringLiteral("保持ﾚｺ-ﾄﾞ貼付"));
  EXPECT_EQ(f.Boxes[1]->currentText(), QStringLiteral("室"));
}

TEST(FinishingScheduleForm, OnlyTheCloseButtonKeepsRecordsAndEveryClosingKeepsTheLists) {
  enum Way { Button, MenuItem, CloseBox };
  for (Way way : {Button, MenuItem, CloseBox}) {
    SCOPED_TRACE(way);
    Board b;
    {
      TFsiage1 f(b.host);
      f.UpDown1->setValue(2);
      Type(f, 1, 0, QStringLiteral("保存室"));
      f.PageControl1->setCurrentIndex(1);
      Press(f, QStringLiteral("A3ｻｲｽﾞ"));
      f.Memos[0]->setPlainText(QStringLiteral("居間\n\n台所"));
      if (way == Button) Press(f, QStringLiteral("閉じる"));
      if (way == MenuItem) Menu(f, QStringLiteral("閉じる(&X)"));
      if (way == CloseBox) {
        f.show();  // the close box of a window on the screen
        f.close();
      }
    }
    const MemIniFile ini(b.host.SettingsFilePath());
    EXPECT_EQ(ini.ReadString(QStringLiteral("NSiage_mei"), QStringLiteral("SituMei"), QString()),
              QStringLiteral("居間;台所;"));
    EXPECT_EQ(QFile::exists(b.Working()), way == Button);
    EXPECT_EQ(settings().siage.Zentai_w, way == Button ? 382 : 530);
    TFsiage1 again(b.host);
    EXPECT_EQ(again.Maeposition(), way == Button ? 2 : 0);
    EXPECT_EQ(again.Boxes[1]->currentText(), way == Button ? QStringLiteral("保存室") : QString());
    EXPECT_EQ(again.EditW->value(), way == Button ? 382 : 530);
    EXPECT_EQ(again.EditH->value(), way == Button ? 234 : 340);
    // The lists come back, and offer their entries in the room-name boxes.
    EXPECT_EQ(again.Boxes[1]->count(), 2);
    if (way == Button) {
      EXPECT_EQ(settings().siage.Zentai_H, -234);
      EXPECT_FALSE(ini.SectionExists(QStringLiteral("NSiage_set")));  // kept until registered
    }
  }
}

TEST(FinishingScheduleForm, RegisteringWritesThePageAsShown) {
  Board b;
  TFsiage1 f(b.host);
  f.DataRow->setValue(9);
  f.CheckBox2->setChecked(false);
  f.PageControl1->setCurrentIndex(1);
  f.CtrlGrid1->SetCells(7, 1, QStringLiteral("壁面"));
  f.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(f.Captions[6]->text(), QStringLiteral("壁面"));  // the input page's captions follow
  Press(f, QStringLiteral("この設定を初期設定として登録する"));
  const MemIniFile ini(b.host.SettingsFilePath());
  const QString sec = QStringLiteral("NSiage_set");
  EXPECT_EQ(ini.ReadFloat(sec, QStringLiteral("Gyokan"), 0), -9);
  EXPECT_FALSE(ini.ReadBool(sec, QStringLiteral("Han_Kabe"), true));
  EXPECT_EQ(ini.ReadString(sec, QStringLiteral("M7"), QString()), QStringLiteral("壁面"));
  EXPECT_EQ(ini.ReadSection(sec).size(), 33);
  // Back to the registered values after a change.
  f.DataRow->setValue(12);
  Press(f, QStringLiteral("上記を初期設定に戻す"));
  EXPECT_EQ(f.DataRow->value(), 9);
}

TEST(FinishingScheduleForm, ReadOnlyFolderGetsNothingWritten) {
  Board b;
  b.host.writable = false;
  {
    TFsiage1 f(b.host);
    Type(f, 1, 0, QStringLiteral("室"));
    f.Memos[0]->setPlainText(QStringLiteral("居間"));
    Press(f, QStringLiteral("この設定を初期設定として登録する"));
    Press(f, QStringLiteral("閉じる"));
  }
  EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(FinishingScheduleForm, DataFileOpenRefusesOtherFilesAndShowsRecordZero) {
  Board b;
  TFsiage1 f(b.host);
  f.UpDown1->setValue(1);
  Type(f, 1, 0, QStringLiteral("一"));
  const QString good = b.dir.filePath(QStringLiteral("a.sdt"));
  b.scripted->files = {good};
  Menu(f, QStringLiteral("仕上げデーター保存(&S)"));
  ASSERT_EQ(QFileInfo(good).size(), 123917);
  QFile bad(b.dir.filePath(QStringLiteral("b.sdt")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray("\x0CQz_siagedatb") + QByteArray(200, '\0'));
  bad.close();
  f.UpDown1->setValue(5);
  Type(f, 1, 0, QStringLiteral("五"));
  b.scripted->files = {bad.fileName()};
  b.scripted->answers = {MsgAnswer::Yes};
  Menu(f, QStringLiteral("仕上げデーター開く(&O)"));
  EXPECT_TRUE(b.scripted->shown.contains(QStringLiteral("このファイルは,仕上げﾃﾞ-ﾀ-ﾌｧｲﾙではありません！")));
  EXPECT_EQ(b.scripted->buttonSets.value(0), MsgButtons::Yes);
  EXPECT_EQ(f.Maeposition(), 5);
  b.scripted->files = {good};
  Menu(f, QStringLiteral("仕上げデーター開く(&O)"));
  EXPECT_EQ(f.Maeposition(), 0);
  f.UpDown1->setValue(1);
  EXPECT_EQ(f.Boxes[1]->currentText(), QStringLiteral("一"));
  f.UpDown1->setValue(5);
  EXPECT_EQ(f.Boxes[1]->currentText(), QString());  // as the file had it
}

TEST(FinishingScheduleForm, ScheduleOutputIsPlacedByOneClickAsOneUndoStep) {
  Board b;
  b.box->SwitchCommand(dtNo, Keep::Everything);
  {
    TFsiage1 f(b.host);
    Type(f, 1, 0, QStringLiteral("事務室"));
    Type(f, 3, 0, QStringLiteral("ﾀｲﾙｶｰﾍﾟｯﾄ"));
    f.UpDown1->setValue(1);
    Type(f, 1, 0, QStringLiteral("倉庫"));
    Press(f, QStringLiteral("仕上表出力"));
  }
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  EXPECT_TRUE(QFile::exists(b.Working()));
  EXPECT_TRUE(b.box->MyDraw1().FDDStrList.contains(QStringLiteral("倉庫")));
  const size_t before = b.Elements().size();
  b.Click(10, 10);
  ASSERT_GT(b.Elements().size(), before);
  int rooms = 0;
  for (const Rdata& d : b.Elements())
    if (d.ztyp == DrMozi) {
      const QString s = b.box->MyDraw1().FStrList.value(d.s);
      if (s == QStringLiteral("事務室") || s == QStringLiteral("倉庫")) ++rooms;
    }
  EXPECT_EQ(rooms, 2);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), before);
}

TEST(FinishingScheduleForm, RecordOutputGoesToTheWriteLayerAndAnEmptyRecordGivesNothing) {
  Board b;
  {
    TFsiage1 f(b.host);
    Press(f, QStringLiteral("表示ﾚｺ-ﾄﾞ出力"));
  }
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 1);
  EXPECT_TRUE(b.box->MyDraw1().FCopydata.empty());
  {
    TFsiage1 f(b.host);
    Type(f, 6, 0, QStringLiteral("壁"));
    Press(f, QStringLiteral("表示ﾚｺ-ﾄﾞ出力"));
  }
  ASSERT_EQ(b.box->MyDraw1().FCopydata.size(), 1u);
  EXPECT_EQ(b.box->MyDraw1().FCopydata[0].ztyp, DrMozi);
}

TEST(FinishingScheduleForm, EnterWalksTheInputPage) {
  Board b;
  TFsiage1 f(b.host);
  f.show();
  f.activateWindow();
  f.Boxes[1]->setFocus();
  test::Enter(f.Boxes[1]->lineEdit());
  EXPECT_NE(QApplication::focusWidget(), f.Boxes[1]->lineEdit());
  EXPECT_EQ(f.Boxes[1]->currentText(), QString());
  EXPECT_FALSE(f.Boxes[0]->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_TRUE(f.Boxes[1]->testAttribute(Qt::WA_InputMethodEnabled));
  f.close();
}

TEST(FinishingScheduleForm, WordListsGoOutAndComeBackIntoTheDropDowns) {
  Board b;
  TFsiage1 f(b.host);
  f.Memos[1]->setPlainText(QStringLiteral("ﾀｲﾙｶｰﾍﾟｯﾄ\n\nﾋﾞﾆﾙ床ｼｰﾄ"));
  const QString path = b.dir.filePath(QStringLiteral("lists"));
  b.scripted->files = {path};
  Menu(f, QStringLiteral("登録データー保存(&T)"));
  ASSERT_TRUE(QFile::exists(path + QStringLiteral(".txt")));
  f.Memos[1]->clear();
  b.scripted->files = {path + QStringLiteral(".txt")};
  Menu(f, QStringLiteral("登録データー開く(&K)"));
  EXPECT_EQ(f.Memos[1]->toPlainText(), QStringLiteral("ﾀｲﾙｶｰﾍﾟｯﾄ\n\nﾋﾞﾆﾙ床ｼｰﾄ"));
  // The floor and skirting boxes offer the non-empty lines; the floor level offers nothing.
  EXPECT_EQ(f.Boxes[5]->count(), 2);
  EXPECT_EQ(f.Boxes[10]->itemText(1), QStringLiteral("ﾋﾞﾆﾙ床ｼｰﾄ"));
  EXPECT_EQ(f.Boxes[0]->count(), 0);
  EXPECT_EQ(f.Boxes[1]->count(), 0);
}

TEST(FinishingScheduleForm, OpeningCancelsTheCommandAndShowsTheFormModally) {
  Board b;
  b.box->SwitchCommand(dtCopyZukei);
  QWidget main;
  main.setGeometry(100, 50, 1000, 700);
  QString caption;
  b.scripted->onModal = [&](QDialog& form) {
    caption = form.windowTitle();
    EXPECT_EQ(form.pos(), QPoint(main.geometry().left() + 200 + 10, main.geometry().top() + 80));
    return int(QDialog::Rejected);
  };
  OpenFinishingScheduleForm(b.host, &main, 200);
  EXPECT_EQ(caption, QStringLiteral("仕上デ－タ－入力・仕上表作成"));
  EXPECT_EQ(b.box->FButonType, dtNo);
}

TEST(FinishingScheduleForm, LandedFormsHandOverThroughTheSharedRoutine) {
  Board b;
  Rdata line;
  line.ztyp = DrSen, line.typ = 1, line.col = 4, line.x2 = 10;
  Rdata text;
  text.ztyp = DrMozi, text.col = 2, text.no = 2, text.s = 0;
  SendToCanvas(*b.box, {line, text}, {QStringLiteral("A")}, 1);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 1);
  EXPECT_EQ(b.box->SunPo.b_x, 1.0);
  ASSERT_EQ(b.box->MyDraw1().FCopydata.size(), 2u);
  EXPECT_EQ(b.box->MyDraw1().FCopydata[0].col, 4);  // kept its own colour
  EXPECT_EQ(b.box->MyDraw1().FDDStrList, QStringList{QStringLiteral("A")});
  EXPECT_GT(b.box->MyDraw1().FCopydata[1].mx2, 0);  // measured again
}

}  // namespace
}  // namespace kelvo
