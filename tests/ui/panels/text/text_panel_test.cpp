// The text panel driving the text command offscreen: expression results, number formats, the
// base-point table, frames and their offsets, the history, the notifications, and the base-point
// dialog's settings sections.
#include "canvas/commands/text_board.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/registered_strings.h"
#include "ui/panels/text/registered_strings_dialog.h"
#include "ui/panels/text/text_base_point_dialog.h"
#include "ui/panels/text/text_input_edits.h"
#include "ui/panels/text/text_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace panel_note;

struct TextPanelBoard : test::TextBoard, PanelHost {
  ComboListStore combos;
  QTemporaryDir dir;
  bool writable = true;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return combos; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  QString ProgramFolder() const override { return dir.path() + QLatin1Char('/'); }
  bool ProgramFolderWritable() const override { return writable; }
  QString SettingsFilePath() const override { return dir.filePath("kelvo.ini"); }
  TextPanelBoard() { combos.DefaultComboLists(); }
  void Deliver(TFrame5& panel) {
    ports.RunDeferred();
    auto posted = std::move(ports.posted);
    ports.posted.clear();
    for (const auto& p : posted) panel.CadMessage(p.second);
  }
};

// A press and release of `button` on the widget, as the window system delivers them.
void MouseClick(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, modifiers);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, modifiers);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// Typed characters.
void KeyClicks(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

struct ExpressionCase {
  const char* text;
  int decimals;
  bool withPrefix;
  const char* expected;  // nullptr: refused
};

TEST(TextPanelEdits, ExpressionResults) {
  const ExpressionCase cases[] = {
      {"1+2", 0, true, "1+2= 3"},
      {"1+2=3", 0, true, "1+2= 3"},
      {"１＋２＝", 0, true, "１＋２＝ 3"},
      {"1+2", 0, false, "3"},
      {"１＋２＝", 0, false, "3"},
      {"10/3", 2, true, "10/3= 3.33"},
      {"5/2", 3, true, "5/2= 2.5"},
      {"4/2", 3, true, "4/2= 2"},
      {"2/3", 4, true, "2/3= 0.6666"},  // four decimals, cut
      {"0", 0, true, "0= 0"},           // a result of 0 is a result
      {"1-1", 2, false, "0"},
      {"1+", 0, true, nullptr},
      {"abc", 0, true, nullptr},
      {"", 0, true, nullptr},
  };
  for (const ExpressionCase& c : cases) {
    const std::optional<QString> r = ExpressionResultText(QString::fromUtf8(c.text), c.decimals, c.withPrefix);
    if (!c.expected) {
      EXPECT_FALSE(r.has_value()) << c.text;
    } else {
      ASSERT_TRUE(r.has_value()) << c.text;
      EXPECT_EQ(*r, QString::fromUtf8(c.expected)) << c.text;
    }
  }
}

TEST(TextPanelEdits, NumberFormatsCaseAndBasePoints) {
  const std::pair<const char*, const char*> thousands[] = {
      {"1234567.891", "1,234,567.891"}, {"-5000", "-5000"}, {"1,234", "1,234"},
      {"1234.5", "1,234.5"},            {"1234", "1,234"},  {"abc", "abc"}, {"0", "0"}};
  for (const auto& [in, out] : thousands) EXPECT_EQ(WithThousands(in), QString::fromUtf8(out)) << in;
  EXPECT_EQ(WithoutCommas("1,2,3,4,5,6,7"), QStringLiteral("123456,7"));  // at most five
  EXPECT_EQ(WithoutDecimals("12.5.6"), QStringLiteral("12"));
  EXPECT_EQ(CaseChanged(QStringLiteral("ＡＢｃ1"), true), QStringLiteral("ａｂｃ１"));
  EXPECT_EQ(CaseChanged(QStringLiteral("aBｃ"), false), QStringLiteral("ABｃ"));
  const int codes[] = {7, 8, 0, 5, 6, 1, 4, 3, 2};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(TextKitenOfBoxIndex(i), codes[i]);
    EXPECT_EQ(BoxIndexOfTextKiten(codes[i]), i);
  }
}

TEST(TextPanel, SetUpAndTheExpressionButtonWithRealClicks) {
  TextPanelBoard b;
  settings().drawing.atr_keta = 0;
  b.box->SunPo.M_kiten = 6;
  b.TextHistory() = {"old1", "old2"};
  ScopedScriptedDialogs d;
  TFrame5 panel(b);
  panel.FrameResize();
  EXPECT_EQ(b.box->FButonType, dtMozi);
  EXPECT_EQ(panel.ComboBox2->currentIndex(), 4);  // code 6 is the centre
  EXPECT_EQ(panel.ComboBox3->count(), 60);
  EXPECT_EQ(panel.History(), (QStringList{"old1", "old2"}));
  EXPECT_TRUE(panel.InputText().isEmpty());
  // The angle list came from the store.
  EXPECT_EQ(panel.ComboBox4->itemText(1), QStringLiteral("15"));
  panel.ComboBox2->setCurrentIndex(2);
  panel.ApplyBasePoint(2);
  EXPECT_EQ(b.box->SunPo.M_kiten, 0);

  KeyClicks(panel.ComboBox1->lineEdit(), QStringLiteral("2*0"));
  EXPECT_EQ(b.box->SunPo.MoziRetu, QStringLiteral("2*0"));
  MouseClick(panel.SpeedButton4, Qt::LeftButton);
  EXPECT_EQ(panel.InputText(), QStringLiteral("2*0= 0"));
  EXPECT_EQ(b.box->SunPo.MoziRetu, QStringLiteral("2*0= 0"));
  MouseClick(panel.SpeedButton4, Qt::RightButton);
  EXPECT_EQ(panel.InputText(), QStringLiteral("0"));
  panel.SetInputText(QStringLiteral("1+"));
  MouseClick(panel.SpeedButton4, Qt::LeftButton);
  EXPECT_EQ(panel.InputText(), QStringLiteral("1+"));
  ASSERT_FALSE(d->shown.isEmpty());
  EXPECT_EQ(d->shown.last(), QStringLiteral("計算式が間違っていきます！"));
  // Numbering: the last character, or with Shift the whole label.
  panel.SetInputText(QStringLiteral("No.9"));
  MouseClick(panel.SpeedButton12, Qt::LeftButton);
  EXPECT_EQ(panel.InputText(), QStringLiteral("No.10"));
  panel.SetInputText(QStringLiteral("12A"));
  MouseClick(panel.SpeedButton12, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(panel.InputText(), QStringLiteral("11A"));
}

TEST(TextPanel, TheStyleBoxShowsItsChosenLineWhole) {
  TextPanelBoard b;
  ScopedScriptedDialogs d;
  TFrame5 panel(b);
  panel.FrameResize();
  panel.resize(1200, panel.sizeHint().height());
  panel.show();
  panel.layout()->activate();
  QComboBox* styles = panel.ComboBox3;
  QStyleOptionComboBox opt;
  opt.initFrom(styles);
  const QRect field = styles->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, styles);
  // Width, height and spacing of the chosen style are all in view, not cut after "H".
  EXPECT_GE(field.width(), styles->fontMetrics().horizontalAdvance(styles->currentText()))
      << styles->currentText().toStdString() << " in " << field.width();
}

TEST(TextPanel, APlacedTextGoesToTheTopOfTheHistoryOnce) {
  TextPanelBoard b;
  b.TextHistory() = {"a", "room", "b", "room"};
  TFrame5 panel(b);
  panel.FrameResize();
  panel.SetInputText(QStringLiteral("room"));
  b.Click(100, 50);
  b.Deliver(panel);
  ASSERT_EQ(b.store.Fdata.size(), 1u);
  EXPECT_EQ(b.store.FStrList.at(b.store.Fdata[0].s), QStringLiteral("room"));
  EXPECT_EQ(panel.History(), (QStringList{"room", "a", "b"}));
  EXPECT_TRUE(panel.InputText().isEmpty());
  EXPECT_TRUE(b.box->SunPo.MoziRetu.isEmpty());
  // The wheel over the input box: down brings the second entry.
  panel.SetInputText(QStringLiteral("x"));
  QWheelEvent down({10, 10}, panel.mapToGlobal(QPoint(10, 10)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  panel.resize(800, 40);
  QApplication::sendEvent(panel.ComboBox1->lineEdit(), &down);
  EXPECT_EQ(panel.InputText(), QStringLiteral("a"));
  // Closing keeps at most 21 entries in the main window.
  for (int i = 0; i < 30; ++i) panel.ComboBox1->addItem(QString::number(i));
  panel.BeforeClose();
  EXPECT_EQ(b.TextHistory().size(), 21);
  EXPECT_EQ(b.TextHistory().first(), QStringLiteral("room"));
}

TEST(TextPanel, PickedTextsFixedAngleAndWritingDirection) {
  TextPanelBoard b;
  TFrame5 panel(b);
  panel.FrameResize();
  // A picked text: its string, base point and angle come over (the angle unless "固" is down).
  b.box->SunPo.MoziRetu = QStringLiteral("picked");
  b.box->SunPo.kiten_no = 8;
  b.box->SunPo.H_kakudo = 400;
  b.box->FMozi_No = 7;
  panel.CadMessage(kStepDone);
  EXPECT_EQ(panel.InputText(), QStringLiteral("picked"));
  EXPECT_EQ(b.box->SunPo.M_kiten, 2);
  EXPECT_EQ(panel.ComboBox4->currentText(), QStringLiteral("40"));
  EXPECT_EQ(panel.ComboBox3->currentIndex(), 6);
  EXPECT_EQ(panel.History().first(), QStringLiteral("picked"));
  panel.SpeedButton13->setChecked(true);
  b.box->SunPo.H_kakudo = 33;
  panel.CadMessage(kStepDone);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 40);
  EXPECT_EQ(panel.History().count(QStringLiteral("picked")), 1);
  // Angle read: the axis angle is added.
  b.box->SunPo.H_kakudo = 350;
  b.box->SunPo.Zikukaku = 30;
  panel.CadMessage(kValueRead);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 20);
  // Vertical writing: X axis 270, Y axis 0.
  panel.SpeedButton2->click();
  EXPECT_EQ(b.box->SunPo.y_t, 32);
  EXPECT_EQ(panel.SpeedButton2->text(), QStringLiteral("縦"));
  panel.SpeedButton26->click();
  EXPECT_EQ(b.box->SunPo.H_kakudo, 270);
  panel.SpeedButton3->click();
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  panel.SpeedButton10->click();
  EXPECT_EQ(b.box->SunPo.H_kakudo, 90);
}

TEST(TextPanel, FramesMoveTheSideOffsetsAndClosingRestoresThem) {
  TextPanelBoard b;
  ProgramSettings& s = settings();
  s.dimension.set_a_left(-1.5f);
  s.dimension.set_a_right(2.0f);
  s.MoziZureHan = false;
  b.box->SunPo.Mozi_LR = 0.5;
  b.box->SunPo.Mozi_Waku = 0;
  {
    TFrame5 panel(b);
    panel.FrameResize();
    panel.SpeedButton6->click();
    EXPECT_EQ(b.box->SunPo.Mozi_Waku, 1);
    EXPECT_EQ(s.dimension.a_left(), -0.5f);
    EXPECT_EQ(s.dimension.a_right(), 0.5f);
    EXPECT_TRUE(s.MoziZureHan);
    panel.SpeedButton6->click();
    EXPECT_EQ(s.dimension.a_left(), -1.5f);
    EXPECT_EQ(s.dimension.a_right(), 2.0f);
    EXPECT_FALSE(s.MoziZureHan);
    panel.ChooseFrameKind(4);  // a kind from the menu switches frames on
    EXPECT_EQ(b.box->SunPo.Mozi_Waku_syu, 4);
    EXPECT_TRUE(panel.SpeedButton6->isChecked());
    panel.BeforeClose();
  }
  // Closed with frames on: the user's offsets are back; the next opening puts them on the frame.
  EXPECT_EQ(s.dimension.a_left(), -1.5f);
  EXPECT_FALSE(s.MoziZureHan);
  TFrame5 again(b);
  again.FrameResize();
  EXPECT_TRUE(again.SpeedButton6->isChecked());
  EXPECT_EQ(s.dimension.a_left(), -0.5f);
  again.FramesSwitched(false);
  EXPECT_EQ(s.dimension.a_left(), -1.5f);
}

TEST(TextPanel, BasePointDialogEditsTheUsersOffsetsWhileFramesAreOn) {
  TextPanelBoard b;
  ProgramSettings& s = settings();
  s.dimension.set_a_left(-1.0f);
  s.dimension.set_a_right(1.0f);
  b.box->SunPo.Mozi_LR = 0.5;
  b.box->SunPo.Mozi_Waku = 1;
  TFrame5 panel(b);
  panel.FrameResize();
  ScopedScriptedDialogs d;
  QString shownLeft;
  d->onModal = [&](QDialog& form) {
    auto& dlg = static_cast<TFMozi_set1&>(form);
    shownLeft = dlg.ComboCalc6->currentText();
    dlg.ComboCalc6->setEditText("-3");
    dlg.SetFrameKind(1);
    dlg.ApplyAndClose();
    return static_cast<int>(QDialog::Accepted);
  };
  panel.BasePointSettings();
  EXPECT_EQ(shownLeft, QStringLiteral("-1"));
  EXPECT_EQ(b.box->SunPo.Mozi_Waku_syu, 1);
  EXPECT_EQ(panel._leftzure, -3);
  EXPECT_EQ(s.dimension.a_left(), -0.5f);  // frames still on
  panel.FramesSwitched(false);
  EXPECT_EQ(s.dimension.a_left(), -3.0f);
}

TEST(TextPanel, RegisteredStringsCombineWithTheInputText) {
  TextPanelBoard b;
  QFile f(b.ProgramFolder() + RegisteredStringsFileName());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[T]\r\n1=ROOM\r\n");
  f.close();
  TFrame5 panel(b);
  panel.FrameResize();
  panel.SetInputText(QStringLiteral("x"));
  ScopedScriptedDialogs d;
  int mtype = 2;
  d->onModal = [&](QDialog& form) {
    auto& dlg = static_cast<TFtexttou1&>(form);
    if (mtype == 2) {
      EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("x"));
    }
    dlg.Edit1->clear();
    dlg.ListClick(0);
    if (mtype == 2) dlg.SpeedButton11->setChecked(true);
    if (mtype == 1) dlg.SpeedButton10->setChecked(true);
    dlg.CombopiBox1->setCurrentIndex(0);
    dlg.Confirm();
    return static_cast<int>(QDialog::Accepted);
  };
  panel.OpenRegisteredStrings();
  EXPECT_EQ(panel.InputText(), QStringLiteral("xROOM"));
  EXPECT_EQ(b.box->SunPo.MoziRetu, QStringLiteral("xROOM"));
  EXPECT_EQ(b.box->SunPo.M_kiten, 7);
  EXPECT_EQ(panel.ComboBox2->currentIndex(), 0);
  mtype = 1;
  panel.OpenRegisteredStrings();
  EXPECT_EQ(panel.InputText(), QStringLiteral("ROOMxROOM"));
  // The pick list puts the chosen line into the input box and the history.
  b.BulkTextLines() = {"line one"};
  d->onModal = [](QDialog& form) {
    auto& dlg = static_cast<TFmlist1&>(form);
    dlg.ListBox1->setCurrentRow(0);
    dlg.ConfirmLine();
    return static_cast<int>(QDialog::Accepted);
  };
  panel.PickList();
  EXPECT_EQ(panel.InputText(), QStringLiteral("line one"));
  EXPECT_EQ(panel.History().last(), QStringLiteral("line one"));
}

TEST(TextBasePointDialog, StoredSectionsKeyByKeyAndReadBackAtStart) {
  TextPanelBoard b;
  const QString file = b.SettingsFilePath();
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Other]\r\nx=1\r\n");
  }
  TFMozi_set1 d(b.box->SunPo, true, file);
  d.ComboCalc6->setEditText("-1.5");
  d.ComboCalc7->setEditText("0");
  d.ComboCalc8->setEditText("1.5");
  d.ComboCalc5->setEditText("-2");
  d.ComboCalc4->setEditText("0.25");
  d.ComboCalc3->setEditText("2");
  d.ComboCalc1->setEditText("0.75");
  d.ComboCalc2->setEditText("not a number");
  d.ComboBox1->setCurrentIndex(3);
  d.StoreAsStartUp();
  const MemIniFile ini(file);
  const std::pair<const char*, const char*> strzureset[] = {{"a_left", "-1.5"}, {"a_Ycenter", "0"},
                                                            {"a_right", "1.5"}, {"a_down", "-2"},
                                                            {"a_Tcenter", "0.25"}, {"a_up", "2"},
                                                            {"atr_keta", "3"}};
  EXPECT_EQ(ini.ReadSection("Strzureset").size(), 7);
  for (const auto& [key, value] : strzureset)
    EXPECT_EQ(ini.ReadString("Strzureset", key, "?"), QString::fromUtf8(value)) << key;
  EXPECT_EQ(ini.ReadSection("MoziCol"), (QStringList{"MoLR", "MoDP"}));
  EXPECT_EQ(ini.ReadString("MoziCol", "MoLR", "?"), QStringLiteral("0.75"));
  EXPECT_EQ(ini.ReadString("MoziCol", "MoDP", "?"), QStringLiteral("0"));
  EXPECT_EQ(ini.ReadString("Other", "x", "?"), QStringLiteral("1"));
  // What the next start reads.
  CanvasSettings canvas;
  MainWindowSettings window;
  ComboListStore combos;
  ProgramSettings globals;
  LoadIniSettings(ini, false, canvas, window, combos, globals);
  EXPECT_EQ(globals.dimension.a_left(), -1.5f);
  EXPECT_EQ(globals.dimension.a_Tcenter(), 0.25f);
  EXPECT_EQ(globals.drawing.atr_keta, 3);
  EXPECT_EQ(canvas.SunPo.Mozi_LR, 0.75);
  // A read-only program folder gets nothing written.
  const QString other = b.dir.filePath("readonly.ini");
  TFMozi_set1 ro(b.box->SunPo, false, other);
  ro.StoreAsStartUp();
  EXPECT_FALSE(QFile::exists(other));
  // OK applies the boxes to the settings in force.
  d.ApplyAndClose();
  EXPECT_EQ(settings().dimension.a_up(), 2.0f);
  EXPECT_EQ(b.box->SunPo.Mozi_LR, 0.75);
  EXPECT_EQ(b.box->SunPo.Mozi_DP, 0);
  EXPECT_EQ(settings().drawing.atr_keta, 3);
}

}  // namespace
}  // namespace kelvo
