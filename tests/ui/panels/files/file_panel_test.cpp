// The file panel driven offscreen: opening for files or for the stock, the clipboard import and
// its settings, the angle and scale controls, the right-click picker, and the stock read
// settings dialog with its option code.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/entity_commit.h"
#include "canvas/panel_notifications.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/text/clipboard_import_dialog.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/files/file_panel.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/settings/stock_read_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  ScopedMemoryClipboard clip;
  ComboListStore store;
  QTemporaryDir dir;
  int32_t stockCode = 110000, shapeCode = 110000;
  double textScale = 1.0;
  int opened = 0, savedAs = 0, conversions = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  void OpenDrawing() override { ++opened; }
  void SaveDrawingAs() override { ++savedAs; }
  void OpenBatchConversion() override { ++conversions; }
  int32_t& StockReadCode() override { return stockCode; }
  int32_t& ShapeReadCode() override { return shapeCode; }
  double& StockTextScale() override { return textScale; }
  bool ProgramFolderWritable() const override { return true; }
  QString SettingsFilePath() const override { return dir.filePath(QStringLiteral("kelvo.ini")); }
  Board() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->FGrupe_Scale().fill(1.0);
    box->MyDraw1().FRead_Check.fill(2);
    for (Rmoziretu2& st : box->FMyMoziRetu()) st.Haba = st.takasa = 30;
  }
  std::vector<Rdata>& Buffer() { return box->MyDraw1().FCopydata; }
};

struct Opened {
  TFrame16 panel;
  explicit Opened(Board& b) : panel(b) {
    panel.resize(1400, 30);
    panel.show();
    panel.FrameResize();
  }
};

TEST(FilePanel, OpensIdleForFilesAndPlacingForTheStock) {
  for (uint8_t entry : {0, 1}) {
    Board b;
    // A stock of one line on the clipboard.
    Rdata d;
    d.ztyp = DrSen;
    d.typ = d.col = 1;
    d.x1 = 0, d.y1 = 0, d.x2 = 10, d.y2 = 0;
    d.flg = 1;
    b.box->MyDraw1().data_add(d);
    ASSERT_TRUE(StockSelection(*b.box));
    settings().panelState.bytes[23] = entry;
    settings().memoLayer.FLayer_Hozi = 2;
    b.box->SunPo.H_kakudo = 40;
    Opened o(b);
    EXPECT_EQ(b.box->FButonType, entry ? dtCopyTazuMen : dtNo) << int(entry);
    EXPECT_EQ(b.Buffer().size(), entry ? 1u : 0u);
    EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
    EXPECT_TRUE(o.panel.SpeedButton6->isChecked());
    EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
    // "ﾌｧｲﾙ変換" opens the window's batch conversion.
    ASSERT_TRUE(o.panel.SpeedButton16->isEnabled());
    test::Click(o.panel.SpeedButton16, o.panel.SpeedButton16->rect().center());
    EXPECT_EQ(b.conversions, 1);
  }
}

// The stock read and the read settings cancel the canvas command, which clears its back-line
// mode; the list still shows "裏消", and the stock placed next must follow it.
TEST(FilePanel, BackLineChoiceOutlivesTheStockReadsCancel) {
  Board b;
  Rdata d;
  d.ztyp = DrSen;
  d.typ = d.col = 1;
  d.x2 = 10;
  d.flg = 1;
  b.box->MyDraw1().data_add(d);
  ASSERT_TRUE(StockSelection(*b.box));
  Opened o(b);
  o.panel.ComboBox1->setCurrentIndex(1);
  ASSERT_EQ(b.box->FSenUrakesi, 1);
  o.panel.SpeedButton3Click();
  EXPECT_EQ(b.box->FButonType, dtCopyTazuMen);
  EXPECT_EQ(b.box->FSenUrakesi, 1);
  b.dialogs->answers = {};
  o.panel.SpeedButton12Click();
  EXPECT_EQ(b.box->FSenUrakesi, 1);
}

TEST(FilePanel, ClipboardTextBecomesARuledTableToPlace) {
  Board b;
  Opened o(b);
  b.clip->setText(QStringLiteral("a\tb\r\nc\td\r\n"));
  test::Click(o.panel.SpeedButton10, o.panel.SpeedButton10->rect().center());
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  EXPECT_EQ(b.Buffer().size(), 10u);
  EXPECT_EQ(b.box->MyDraw1().FDDStrList, (QStringList{"a", "b", "c", "d"}));
  // "▼": the rule colours changed and stored with OK apply to the next import.
  b.dialogs->onModal = [](QDialog& d) {
    auto& f = dynamic_cast<TFexel1&>(d);
    f.MColorBox1->setCurrentIndex(4);
    f.MColorBox2->setCurrentIndex(6);
    f.Button3->click();
    return int(QDialog::Accepted);
  };
  test::Click(o.panel.SpeedButton11, o.panel.SpeedButton11->rect().center());
  EXPECT_EQ(MemIniFile(b.SettingsFilePath()).ReadInteger(QStringLiteral("Clip_set"), QStringLiteral("GaiSen_col"), -1), 4);
  test::Click(o.panel.SpeedButton10, o.panel.SpeedButton10->rect().center());
  ASSERT_EQ(b.Buffer().size(), 10u);
  EXPECT_EQ(b.Buffer()[1].col, 5);  // the left outline
  EXPECT_EQ(b.Buffer()[6].col, 7);  // the inner horizontal line
}

TEST(FilePanel, ImportFormCancelsTheCommandEvenWhenCancelled) {
  Board b;
  b.box->SwitchCommand(dtNo, Keep::Everything);
  b.box->MyDraw1().FCopydata.push_back(Rdata());
  {
    TFexel1 form(*b.box, b.SettingsFilePath(), true);
    form.Button2->click();
  }
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_FALSE(QFile::exists(b.SettingsFilePath()));  // cancel stores nothing
  // No text on the clipboard: the message, nothing else.
  TFexel1 form(*b.box, b.SettingsFilePath(), true);
  EXPECT_FALSE(form.Button1Click());
  EXPECT_EQ(b.dialogs->shown, QStringList{QStringLiteral("クリップボードにテキストデーターがありません。")});
}

TEST(FilePanel, CommandAnswersPlaceTheirElementsOrReportTheLine) {
  Board b;
  b.clip->setText(QStringLiteral("write_begin\nzusun_set\nline:0:0:10:0:0:1:1\nbox:0:0:10:5:0:1:1\n"
                                 "moji:0:0:0:1:6:0:Abc\nwrite_end\n"));
  TFexel1 form(*b.box, b.SettingsFilePath(), true);
  EXPECT_TRUE(form.Button1Click());
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.Buffer().size(), 6u);
  EXPECT_EQ(b.box->MyDraw1().FDDStrList, QStringList{"Abc"});
  b.clip->setText(QStringLiteral("write_begin\nline:0:0:10:0:0:1:1\nsbox:0:0:1:2:0:1:a:1\nwrite_end"));
  TFexel1 again(*b.box, b.SettingsFilePath(), true);
  EXPECT_FALSE(again.Button1Click());
  EXPECT_TRUE(b.Buffer().empty());
  ASSERT_EQ(b.dialogs->shown.size(), 1);
  EXPECT_TRUE(b.dialogs->shown[0].contains(QStringLiteral("sbox:0:0:1:2:0:1:a:1")));
}

TEST(FilePanel, SpaceTurnsTheAngleInQuarterTurns) {
  Board b;
  Opened o(b);
  TFrame16& p = o.panel;
  test::TypeAndEnter(p.ComboCalc1, QStringLiteral("45"));
  EXPECT_EQ(b.box->SunPo.H_kakudo, 45);
  test::KeyClick(p.ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  for (double want : {90, 180, 270, 0}) {
    test::KeyClick(p.ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(b.box->SunPo.H_kakudo, want);
    EXPECT_EQ(p.ComboCalc1->currentText(), QString::number(want));
  }
  // Space in the scale box turns the angle, not the scale.
  test::KeyClick(p.ComboBCalc1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(b.box->SunPo.H_kakudo, 90);
  EXPECT_EQ(p.ComboBCalc1->currentText(), QStringLiteral("1,1"));
}

TEST(FilePanel, QuarterTurnButtonWrapsOnce) {
  const struct {
    double from, to;
  } cases[] = {{300, 30}, {-100, 350}, {0, 90}, {270, 0}};
  for (const auto& c : cases) {
    Board b;
    Opened o(b);
    b.box->SunPo.H_kakudo = c.from;
    test::Click(o.panel.SpeedButton9, {2, 2});
    EXPECT_EQ(b.box->SunPo.H_kakudo, c.to) << c.from;
    EXPECT_EQ(o.panel.ComboCalc1->Anser, c.to);
  }
}

TEST(FilePanel, ScaleCycleChangesTextAndCanvasButNotTheBoxNumbers) {
  Board b;
  Opened o(b);
  TFrame16& p = o.panel;
  test::TypeAndEnter(p.ComboBCalc1, QStringLiteral("2,3"));
  EXPECT_EQ(b.box->SunPo.b_x, 2);
  for (const char* expected : {"-2,3", "2,-3", "2,3"}) {
    emit p.ComboBCalc1->customContextMenuRequested({});
    EXPECT_EQ(p.ComboBCalc1->currentText(), QString::fromLatin1(expected));
    EXPECT_EQ(QStringLiteral("%1,%2").arg(b.box->SunPo.b_x).arg(b.box->SunPo.b_y), QString::fromLatin1(expected));
    EXPECT_EQ(p.ComboBCalc1->Anser_B, 2);
    EXPECT_EQ(p.ComboBCalc1->Anser_H, 3);
  }
  b.box->SunPo.b_x = -1;
  b.box->SunPo.b_y = 1;
  emit p.ComboBCalc1->customContextMenuRequested({});  // _count moves on ...
  const auto actions = p.PopupMenu10->actions();
  auto half = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->text().startsWith("0.5 "); });
  ASSERT_NE(half, actions.end());
  (*half)->trigger();  // ... and the menu starts it again
  EXPECT_EQ(b.box->SunPo.b_x, 0.5);
  EXPECT_EQ(b.box->SunPo.b_y, 0.5);
  EXPECT_EQ(p._count, 0);
  b.box->SunPo.b_x = -1;
  (*half)->trigger();
  EXPECT_EQ(p.ComboBCalc1->currentText(), QStringLiteral("-0.5,0.5"));
  EXPECT_EQ(p.ComboBCalc1->Anser_B, -0.5);
}

TEST(FilePanel, AngleStepByButtonAndTheRightButtonOpensContinuousCopy) {
  Board b;
  Opened o(b);
  TFrame16& p = o.panel;
  test::TypeAndEnter(p.ComboCalc1, QStringLiteral("15"));
  int continuous = 0;
  b.dialogs->onModal = [&](QDialog& d) {
    if (dynamic_cast<TFset1*>(&d)) ++continuous;
    return int(QDialog::Rejected);
  };
  test::Click(p.SpeedButton8, {2, 2});
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
  EXPECT_EQ(continuous, 0);
  test::Click(p.SpeedButton8, {2, 2}, Qt::RightButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 15);
  EXPECT_EQ(continuous, 1);
  // Both buttons, or a key held: nothing.
  p.AngleStepPress(Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
  p.AngleStepPress(Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 15);
  // A text that is no plain number: the message, the angle unchanged.
  p.ComboCalc1->setEditText(QStringLiteral("10+5"));
  p.AngleStepPress(Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 15);
  ASSERT_FALSE(b.dialogs->shown.isEmpty());
  EXPECT_TRUE(b.dialogs->shown.last().contains(QStringLiteral("10+5")));
  // Right click on the angle box negates it; the picked angle of notification 1125 is shown.
  emit p.ComboCalc1->customContextMenuRequested({});
  EXPECT_EQ(b.box->SunPo.H_kakudo, -15);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("-15"));
  b.box->SunPo.H_kakudo = 33.5;
  EXPECT_TRUE(p.CadMessage(panel_note::kValueRead));
  EXPECT_FALSE(p.CadMessage(panel_note::kStepDone));
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("33.5"));
}

TEST(FilePanel, RightClickPickerSetsScaleAndAngle) {
  const struct {
    double x, y, angle;  // the picker's results (-100: none chosen)
    const char *scaleText, *angleText;
  } cases[] = {{-100, -100, -100, "2,3", "15"}, {-1, 1, -90, "-1,1", "-90"}};
  for (const auto& c : cases) {
    Board b;
    Opened o(b);
    TFrame16& p = o.panel;
    test::TypeAndEnter(p.ComboBCalc1, QStringLiteral("2,3"));
    test::TypeAndEnter(p.ComboCalc1, QStringLiteral("15"));
    b.dialogs->onModal = [&](QDialog& d) {
      auto& f = dynamic_cast<TFhanten1&>(d);
      EXPECT_EQ(f.width(), 78);
      f.keka_x = c.x;
      f.keka_y = c.y;
      f.keka_kakudo = c.angle;
      return int(QDialog::Accepted);
    };
    p.kiten_r_hen();
    EXPECT_EQ(p.ComboBCalc1->currentText(), QString::fromLatin1(c.scaleText));
    EXPECT_EQ(p.ComboCalc1->currentText(), QString::fromLatin1(c.angleText));
    EXPECT_EQ(b.box->SunPo.H_kakudo, p.ComboCalc1->currentText().toDouble());
  }
}

// A stock written by one drawing's canvas is read by another's file panel (two programs share the
// clipboard the same way): the reader's stock slot picks the stock, the read settings chosen in
// its "読み込み設定" apply (colour, line type, text sizes by the text scale, the scale converted
// from the writer's to the reader's), and the reader waits to place it at its clicks.
TEST(FilePanel, AStockWrittenByOneDrawingIsReadByAnotherWithItsReadSettings) {
  Board writer;
  Board reader;  // the clipboard both see is the one installed last
  writer.box->FGrupe_Scale().fill(100.0);
  Tdrawinp& source = writer.box->MyDraw1();
  Rdata line;
  line.ztyp = DrSen;
  line.col = line.typ = 1;
  line.x1 = 10, line.y1 = 20, line.x2 = 30, line.y2 = 20;
  line.flg = 1;
  source.data_add(line);
  Rdata text;
  text.ztyp = DrMozi;
  text.col = 2;
  text.no = 3;
  text.mx1 = 10, text.my1 = 20, text.mx2 = 13, text.my2 = 20;
  text.flg = 1;
  AddTextWithString(source, text, QStringLiteral("壁"), true);
  source.Fdata.back().flg = 1;
  // S2 holds both; S1 holds the text alone, which the reader must not take.
  writer.box->Fstock_no = 1;
  ASSERT_TRUE(StockSelection(*writer.box));
  source.Fdata[0].flg = 0;
  writer.box->Fstock_no = 0;
  ASSERT_TRUE(StockSelection(*writer.box));
  reader.box->FGrupe_Scale().fill(50.0);
  reader.box->Fstock_no = 1;
  Opened o(reader);
  // "読み込み設定": line colour and type replaced (colour 3, type 2), texts by size at 0.5.
  reader.dialogs->onModal = [](QDialog& d) {
    auto& f = dynamic_cast<TFstock1&>(d);
    f.FormActivate();
    f.RadioGroup2->button(3)->click();
    f.RadioGroup1->button(0)->click();
    f.MColorBox1->setCurrentIndex(2);
    f.LineBox1->setCurrentIndex(1);
    f.RadioGroup8->button(2)->click();
    f.Button1Click();
    return int(QDialog::Accepted);
  };
  test::Click(o.panel.SpeedButton12, o.panel.SpeedButton12->rect().center());
  EXPECT_EQ(reader.stockCode, 412100);
  EXPECT_EQ(reader.textScale, 0.5);
  test::Click(o.panel.SpeedButton3, o.panel.SpeedButton3->rect().center());

  EXPECT_EQ(reader.box->FButonType, dtCopyTazuMen);
  const std::vector<Rdata>& buffer = reader.Buffer();
  ASSERT_EQ(buffer.size(), 2u);
  const auto kind = [&](ZuDrawType z) {
    return *std::find_if(buffer.begin(), buffer.end(), [z](const Rdata& d) { return d.ztyp == z; });
  };
  const Rdata got = kind(DrSen);
  EXPECT_EQ(got.col, 3);
  EXPECT_EQ(got.typ, 2);
  EXPECT_DOUBLE_EQ(got.x2 - got.x1, 40);  // 20 at 1:100 read into 1:50
  const Rdata t = kind(DrMozi);
  const Rmoziretu2& style = reader.box->FMyMoziRetu()[t.no];
  EXPECT_EQ(style.Haba, 15);
  EXPECT_EQ(style.takasa, 15);
  EXPECT_EQ(reader.box->MyDraw1().FDDStrList.value(t.s), QStringLiteral("壁"));
}

// ---- The stock read settings

struct StockBoard : Board {
  TFstock1 form{*box, {stockCode, shapeCode, textScale}, SettingsFilePath(), true};
};

TEST(StockReadSettings, DefaultCodeAndTheExampleCode) {
  StockBoard b;
  b.form.FormActivate();
  EXPECT_EQ(b.form.RadioGroup2->checkedId(), 0);
  EXPECT_EQ(b.form.RadioGroup1->checkedId(), 0);
  EXPECT_EQ(b.form.MColorBox1->currentIndex(), 0);
  EXPECT_EQ(b.form.LineBox1->currentIndex(), 0);
  EXPECT_FALSE(b.form.CheckBox1->isChecked());
  EXPECT_EQ(b.form.RadioGroup8->checkedId(), 0);
  EXPECT_EQ(b.form.ComposedCode(), 110000);
  b.form.RadioGroup2->button(3)->click();
  b.form.RadioGroup1->button(1)->click();
  EXPECT_FALSE(b.form.RadioGroup8Box->isEnabled());
  b.form.MColorBox1->setCurrentIndex(2);
  b.form.LineBox1->setCurrentIndex(1);
  b.form.CheckBox1->setChecked(true);
  b.textScale = 0.7;
  b.form.Button1->click();
  EXPECT_EQ(b.stockCode, 422101);
  EXPECT_EQ(b.shapeCode, 110000);
  EXPECT_EQ(b.textScale, 0.7);  // "文字NOを優先": the scale is left alone
  // Read back digit by digit.
  b.form.FormActivate();
  EXPECT_EQ(b.form.RadioGroup2->checkedId(), 3);
  EXPECT_EQ(b.form.RadioGroup1->checkedId(), 1);
  EXPECT_EQ(b.form.MColorBox1->currentIndex(), 2);
  EXPECT_EQ(b.form.LineBox1->currentIndex(), 1);
  EXPECT_TRUE(b.form.CheckBox1->isChecked());
}

TEST(StockReadSettings, TextScaleItemsAndTheirResets) {
  const struct {
    double scale;
    int item;
    double after;
  } cases[] = {{0, 0, 1.0}, {0.7, 1, 0.7}, {0.5, 2, 0.5}, {1.41, 3, 1.41}, {2, 4, 2}, {0.8, 0, 1.0}};
  for (const auto& c : cases) {
    StockBoard b;
    b.textScale = c.scale;
    b.form.FormActivate();
    EXPECT_EQ(b.form.RadioGroup8->checkedId(), c.item) << c.scale;
    EXPECT_EQ(b.textScale, c.after) << c.scale;
  }
  StockBoard b;
  b.form.FormActivate();
  b.form.RadioGroup8->button(3)->click();
  b.form.Button1->click();
  EXPECT_EQ(b.textScale, 1.41);
}

TEST(StockReadSettings, ShapeModeHidesTheScaleAndStoresTheTextScaleToo) {
  StockBoard b;
  b.shapeCode = 321101;
  b.form.Qzzu_han = true;
  b.form.show();
  EXPECT_FALSE(b.form.CheckBox1->isVisible());
  EXPECT_EQ(b.form.windowTitle(), QStringLiteral("図形読込み時の設定"));
  EXPECT_EQ(b.form.RadioGroup1->checkedId(), 1);
  EXPECT_FALSE(b.form.RadioGroup8Box->isEnabled());
  b.form.RadioGroup1->button(0)->click();
  b.form.RadioGroup8->button(2)->click();
  b.form.Button1->click();
  EXPECT_EQ(b.shapeCode, 311100);  // last digit 0
  EXPECT_EQ(b.stockCode, 110000);
  EXPECT_EQ(b.textScale, 0.5);
}

TEST(StockReadSettings, CancelAndRegisterLeaveTheRunningCode) {
  StockBoard b;
  b.form.FormActivate();
  b.form.RadioGroup2->button(1)->click();
  b.form.Button3->click();
  EXPECT_EQ(MemIniFile(b.SettingsFilePath()).ReadInteger(QStringLiteral("dmenu"), QStringLiteral("Stock_set"), 0), 210000);
  EXPECT_EQ(b.stockCode, 110000);
  b.form.Button2->click();
  EXPECT_EQ(b.stockCode, 110000);
  EXPECT_EQ(b.form.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kelvo
